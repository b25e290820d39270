#include "sdl_host.hpp"

#include "engine/log.hpp"
#include "engine/press_point.hpp"
#include "png_file.hpp"
#include "window_icon.hpp"
#include "screen_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>

namespace sdlhost {

// Exit, the screen saver and the display set-up, for the game. Held while the host starts: the
// game may be made on another thread then, which must not touch the window; what it asked for
// is done on release.
class SdlHost::App : public eng::AppService {
public:
    explicit App(SdlHost& host) : host_(host) {}
    void exit() override { host_.quit_ = true; }
    void keepAwake(bool on) override {
        if (held_) awake_ = on;
        else if (on) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    // The host always fills its output exactly, stretched, from the top left; full screen
    // unless the player asked for a window.
    void setDisplay(const eng::DisplaySetup& d) override {
        if (held_) display_ = d;
        else if (d.fullScreen && host_.window_ && !host_.options_.windowed)
            SDL_SetWindowFullscreen(host_.window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void release() {
        held_ = false;
        if (awake_) keepAwake(*awake_);
        if (display_) setDisplay(*display_);
    }

private:
    SdlHost& host_;
    bool held_ = true;
    std::optional<bool> awake_;
    std::optional<eng::DisplaySetup> display_;
};

SdlHost::SdlHost(const eng::Library& library, const eng::Registry& registry, HostOptions options)
    : library_(library), registry_(registry), options_(std::move(options)), random_(options_.seed) {}

SdlHost::~SdlHost() { finish(); }

// Without one the task bar shows a blank square. A game without its icon still plays: it is told.
void SdlHost::setWindowIcon() {
    if (options_.icon.empty()) return;
    std::string error;
    if (WindowIcon icon = loadWindowIcon(options_.icon, kWindowIconSize, error)) SDL_SetWindowIcon(window_, icon.get());
    else eng::logWarning("window", error);
}

bool SdlHost::start(std::string& error) { return start(library_.stage(), {}, error); }

bool SdlHost::start(const eng::StageSettings& shape, const std::function<bool(std::string&)>& load, std::string& error) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    const int w = options_.width > 0 ? options_.width : static_cast<int>(shape.width);
    const int h = options_.height > 0 ? options_.height : static_cast<int>(shape.height);
    int pw = w, ph = h;  // the output's pixels
    if (options_.offscreen) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) {
            error = std::string("cannot make the picture: ") + SDL_GetError();
            return false;
        }
    } else {
        int ww = w, wh = h;
        SDL_Rect usable;
        if (options_.windowed && options_.width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // A window of the stage's shape that fits on the screen.
            const double fit = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
            ww = static_cast<int>(w * fit), wh = static_cast<int>(h * fit);
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= options_.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    }
    SDL_DisableScreenSaver();  // held off while the game runs

    // The game's data (when `load` reads it), its services, the runtime with the main clip shown,
    // and what its first frame draws. Touches nothing of SDL's video.
    auto prepare = [&](std::string& why) {
        if (load && !load(why)) return false;
        sound_ = std::make_unique<MixerSound>(library_);
        record_ = std::make_unique<FileRecordService>(options_.dataDir);
        ads_ = std::make_unique<SimulatedAds>(options_.ads, [this] { return rt_ ? rt_->now() : 0.0; });
        app_ = std::make_unique<App>(*this);
        eng::Services s{sound_.get(), record_.get(), ads_.get(), &browser_, app_.get(), &random_};
        rt_ = std::make_unique<eng::Runtime>(library_, registry_, s);
        if (!rt_->showRoot()) {
            why = "the library has no root symbol \"" + library_.stage().root + "\"";
            return false;
        }
        items_.clear();
        eng::collectDrawList(rt_->stage(), items_);
        return true;
    };
    Painter::HeadStart head;
    if (window_) {
        // A window's renderer takes a while to make: it loads the graphics driver. Meanwhile the
        // game is prepared on another thread, and the slow part of its first frame (fonts, texts,
        // pictures) is made on two more. All three start first: no thread can start while a
        // library loads.
        std::promise<Painter::Wanted> wanted;
        head = Painter::headStart(wanted.get_future().share());
        std::string why;
        auto prepared = std::async(std::launch::async, [&] {
            const bool ok = prepare(why);
            const eng::StageSettings& stage = library_.stage();
            wanted.set_value(ok ? Painter::wanted(library_.assetDir(), items_, Stretch::of(stage.width, stage.height, pw, ph), pw, ph) : Painter::Wanted{});
            return ok;
        });
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) error = std::string("cannot draw: ") + SDL_GetError();
        setWindowIcon();
        if (!prepared.get()) {
            error = why;
            return false;
        }
    } else {
        if (!prepare(error)) return false;
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        if (!renderer_) error = std::string("cannot draw: ") + SDL_GetError();
    }
    app_->release();
    if (!renderer_) return false;
    painter_ = std::make_unique<Painter>(renderer_, library_.assetDir(), std::move(head));
    // On a screen a frame never waits long for its new pictures (a level's, made when its button
    // is pressed); a picture written offscreen always shows its frame whole.
    painter_->holdBackUnmade(window_ != nullptr);
    return true;
}

void SdlHost::finish() {
    if (finished_) return;
    finished_ = true;
    if (record_) record_->flushAll();
    rt_.reset();
    app_.reset();
    ads_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr, target_ = nullptr, window_ = nullptr;
    sound_.reset();  // after the window: letting go of audio may take a moment
    // Counted: another host in the same process keeps its share.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// ---- time

void SdlHost::stepClock(double realMs) {
    rt_->setNow(clock_.step(realMs));
    rt_->tick();
}

void SdlHost::tick(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        // Exactly one frame per tick, from the count, so that it never drifts.
        clock_.set(static_cast<double>(rt_->tickCount() + 1) * rt_->frameMs());
        rt_->setNow(clock_.now());
        rt_->tick();
    }
}

void SdlHost::advance(double ms) {
    const double target = rt_->now() + ms;
    while (!quit_ && rt_->now() + 1e-9 < target) tick();
}

int SdlHost::run() {
    const double frameMs = rt_->frameMs();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto realMs = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(freq); };
    double due = realMs();
    clock_.restart(due);
    SDL_Event e;
    while (!quit_) {
        // Sleep in the event wait until the next frame is due; events wake it early.
        for (double left = due - realMs(); left > 0 && !quit_; left = due - realMs()) {
            if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(left))))) handle(e);
        }
        while (!quit_ && SDL_PollEvent(&e)) handle(e);
        if (quit_) break;
        const double now = realMs();
        stepClock(now);
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) render();
        due += frameMs;
        if (due < now - frameMs) due = now;  // fell behind: start afresh rather than race
    }
    finish();
    return 0;
}

// ---- input and lifecycle

eng::Point SdlHost::fromWindow(int x, int y) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    else if (target_) w = target_->w, h = target_->h;
    const eng::StageSettings& s = library_.stage();
    return Stretch::of(s.width, s.height, w, h).toStage({static_cast<double>(x), static_cast<double>(y)});
}

eng::Point SdlHost::fromTouch(float x, float y) const {
    const eng::StageSettings& s = library_.stage();
    return {static_cast<double>(x) * s.width, static_cast<double>(y) * s.height};
}

void SdlHost::pointerDown(eng::Point p) {
    if (ads_->press()) {  // a tap closes the full-screen advert and reaches nothing else
        swallowRelease_ = true;
        return;
    }
    pointerHeld_ = true;
    lastPress_ = p;
    rt_->queuePointerDown(p);
}

void SdlHost::pointerUp(eng::Point p) {
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    rt_->queuePointerUp(p);
}

void SdlHost::pointerMove(eng::Point p) {
    if (!ads_->covering()) rt_->queuePointerMove(p);
}

void SdlHost::setInactive(unsigned reason, bool on) {
    const bool wasActive = inactive_ == 0;
    inactive_ = on ? (inactive_ | reason) : (inactive_ & ~reason);
    const bool isActive = inactive_ == 0;
    if (wasActive != isActive) rt_->queueApp(isActive ? eng::AppEventKind::Activate : eng::AppEventKind::Deactivate);
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_TERMINATING:
            record_->flushAll();  // the system may end the process any moment now
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setInactive(Background, true);
            record_->flushAll();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (painter_) painter_->forgetLastFrame();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: setInactive(Background, false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setInactive(FocusLost, true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setInactive(FocusLost, false); break;
                case SDL_WINDOWEVENT_MINIMIZED: setInactive(Minimised, true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: setInactive(Minimised, false); break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                case SDL_WINDOWEVENT_LEAVE:
                    // The mouse left the window: whatever it hovered is rolled out of.
                    if (!pointerHeld_ && !fingerDown_) pointerMove({-1e6, -1e6});
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const bool back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
            // As on a phone, the back key closes a full-screen advert and goes no further.
            if (back && ads_->press()) break;
            rt_->queueKey(back ? eng::Key::Back : eng::Key::Other);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointerDown(fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointerUp(fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) pointerMove(fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;  // one finger is the pointer
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
            pointerDown(fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointerUp(fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_) pointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        default: break;
    }
}

// ---- scripted input

void SdlHost::pressAt(eng::Point p) {
    pointerDown(p);
    tick();
}

void SdlHost::releaseAt(eng::Point p) {
    pointerUp(p);
    tick();
}

void SdlHost::backKey() {
    rt_->queueKey(eng::Key::Back);
    tick();
}

void SdlHost::activate() {
    setInactive(Background, false);
    tick();
}

void SdlHost::deactivate() {
    setInactive(Background, true);
    tick();
}

bool SdlHost::pointOf(const std::string& path, eng::Point& out) const {
    eng::Clip* m = rt_->mainClip();
    eng::Clip* c = m ? m->find(path) : nullptr;
    if (!c) return false;
    out = eng::pressPoint(*rt_, *c);
    return true;
}

// ---- drawing

void SdlHost::render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const eng::StageSettings& s = library_.stage();
    items_.clear();
    eng::collectDrawList(rt_->stage(), items_);
    if (!painter_->drawsWhole(items_, Stretch::of(s.width, s.height, w, h))) {
        // The last frame again while the new one's pictures are made; the game goes on.
        painter_->show();
        SDL_RenderPresent(renderer_);
        return;
    }
    painter_->clear(s.background);
    painter_->draw(items_, Stretch::of(s.width, s.height, w, h));

    // The adverts sit above the game, in device pixels.
    if (ads_->bannerShown()) {
        const auto b = SimulatedAds::bannerRect(w, h);
        const SDL_FRect r{static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w), static_cast<float>(b.h)};
        painter_->fill(r, 0x202830ff);
        painter_->fill({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, 0xf4f1e8ff);
        painter_->drawText("Advert", 18, 0x202830ff, r, eng::Align::Center);
    }
    if (ads_->covering()) {
        painter_->fill({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0x101418f0);
        const float mid = static_cast<float>(h) / 2;
        painter_->drawText("Advert", std::max(12, h / 10), 0xffffffff, {0, mid - static_cast<float>(h) / 5, static_cast<float>(w), static_cast<float>(h) / 5},
                           eng::Align::Center);
        painter_->drawText("Tap to close", std::max(10, h / 24), 0xc8c8c8ff, {0, mid, static_cast<float>(w), static_cast<float>(h) / 10},
                           eng::Align::Center);
    }
    painter_->show();
    SDL_RenderPresent(renderer_);
    painter_->endFrame();
    sound_->openInBackground();  // once the first frame shows
    if (w != sessionW_ || h != sessionH_) {
        // The screens a player goes back to keep their pictures all session; in a window they
        // are made ahead, so that changing screens never waits for them.
        sessionW_ = w, sessionH_ = h;
        const std::vector<eng::DrawItem> screens = screenPictures(library_);
        painter_->keepForSession(Painter::wanted(library_.assetDir(), screens, Stretch::of(s.width, s.height, w, h), w, h), window_ != nullptr);
    }
}

bool SdlHost::savePng(const std::string& file, std::string& error) {
    render();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = "cannot read the picture back: " + std::string(SDL_GetError());
    else ok = writePng(shot, file, error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace sdlhost
