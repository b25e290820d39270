#include "platform/sdl/sdl_host.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "picture.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Counter {
    int activates = 0, deactivates = 0, presses = 0, overs = 0, outs = 0;
    void onOver(eng::PointerEvent&) { ++overs; }
    void onOut(eng::PointerEvent&) { ++outs; }
    void onActivate() { ++activates; }
    void onDeactivate() { ++deactivates; }
    void onPress(eng::PointerEvent&) { ++presses; }
};

// The fixture scene on an offscreen host, driven by SDL events as a window would send them.
struct Host {
    eng::Library library;
    eng::Registry registry;
    std::unique_ptr<sdlhost::SdlHost> host;
    Counter counter;

    explicit Host(fs::path dataDir = {}) {
        std::string error;
        EXPECT_TRUE(library.loadFile(std::string(SDL_FIXTURE_DIR) + "/library.json", error)) << error;
        sdlhost::HostOptions o;
        o.offscreen = true;
        o.width = 1000;
        o.height = 500;
        o.dataDir = std::move(dataDir);
        o.ads.loadMs = 2000;
        host = std::make_unique<sdlhost::SdlHost>(library, registry, o);
        EXPECT_TRUE(host->start(error)) << error;
        host->tick();
        auto& rt = host->runtime();
        rt.onApp(eng::AppEventKind::Activate, &counter, &Counter::onActivate);
        rt.onApp(eng::AppEventKind::Deactivate, &counter, &Counter::onDeactivate);
        eng::Clip* card = rt.mainClip()->find("card");
        card->on(eng::PointerKind::Press, &counter, &Counter::onPress);
        card->on(eng::PointerKind::RollOver, &counter, &Counter::onOver);
        card->on(eng::PointerKind::RollOut, &counter, &Counter::onOut);
    }
    void send(const SDL_Event& e) {
        host->handle(e);
        host->tick();
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        send(e);
    }
    void app(SDL_EventType t) {
        SDL_Event e{};
        e.type = t;
        send(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        send(e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
};

TEST(SdlHost, FocusMinimiseAndBackgroundAreOneDeactivateUntilAllHaveEnded) {
    Host h;
    h.window(SDL_WINDOWEVENT_FOCUS_LOST);
    h.window(SDL_WINDOWEVENT_MINIMIZED);
    h.app(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(h.counter.deactivates, 1);
    EXPECT_FALSE(h.host->active());
    h.app(SDL_APP_DIDENTERFOREGROUND);
    h.window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(h.counter.activates, 0);  // still without focus
    h.window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(h.counter.activates, 1);
    EXPECT_EQ(h.counter.deactivates, 1);
    EXPECT_TRUE(h.host->active());
    // A second gain changes nothing.
    h.window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(h.counter.activates, 1);
}

TEST(SdlHost, MouseAndTouchAreOnePointerMappedThroughTheStretch) {
    Host h;
    // The card covers design x 60..260, y 360..480; the picture is 1000x500 for an 800x600 stage.
    h.mouse(SDL_MOUSEBUTTONDOWN, 100, 340);  // design (80, 408): on the card
    h.mouse(SDL_MOUSEBUTTONUP, 100, 340);
    EXPECT_EQ(h.counter.presses, 1);
    h.mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // design (80, 120): off the card
    h.mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EXPECT_EQ(h.counter.presses, 1);
    // A finger on the card; the mouse events SDL makes from the same touch are not counted twice.
    h.finger(SDL_FINGERDOWN, 0.1f, 0.7f);
    h.mouse(SDL_MOUSEBUTTONDOWN, 100, 350, SDL_TOUCH_MOUSEID);
    h.finger(SDL_FINGERUP, 0.1f, 0.7f);
    h.mouse(SDL_MOUSEBUTTONUP, 100, 350, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(h.counter.presses, 2);
    // A second finger while the first is down is not a second pointer.
    h.finger(SDL_FINGERDOWN, 0.9f, 0.1f, 1);
    h.finger(SDL_FINGERDOWN, 0.1f, 0.7f, 2);
    h.finger(SDL_FINGERUP, 0.1f, 0.7f, 2);
    h.finger(SDL_FINGERUP, 0.9f, 0.1f, 1);
    EXPECT_EQ(h.counter.presses, 2);
}

TEST(SdlHost, MotionRollsOverAndLeavingTheWindowRollsOut) {
    Host h;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 340;
    h.send(move);
    EXPECT_EQ(h.counter.overs, 1);
    h.window(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(h.counter.outs, 1);
}

TEST(SdlHost, FullScreenAdvertTakesTheTapThatClosesIt) {
    Host h;
    auto& ads = h.host->ads();
    ads.requestFullscreen("full-1");
    h.host->advance(2000);
    ASSERT_TRUE(ads.fullscreenReady());
    ads.showFullscreen();
    h.mouse(SDL_MOUSEBUTTONDOWN, 100, 340);
    h.mouse(SDL_MOUSEBUTTONUP, 100, 340);
    EXPECT_FALSE(ads.covering());
    EXPECT_EQ(h.counter.presses, 0);  // the card behind it felt nothing
    h.mouse(SDL_MOUSEBUTTONDOWN, 100, 340);
    h.mouse(SDL_MOUSEBUTTONUP, 100, 340);
    EXPECT_EQ(h.counter.presses, 1);

    // The back key closes the next one, and the game does not see that key.
    ads.requestFullscreen("full-1");
    h.host->advance(2000);
    ads.showFullscreen();
    ASSERT_TRUE(ads.covering());
    h.key(SDLK_ESCAPE);
    EXPECT_FALSE(ads.covering());
    EXPECT_FALSE(h.host->ended());
}

TEST(SdlHost, EscapeIsTheBackKeyAndWithNobodyToCatchItEndsTheGame) {
    Host h;
    h.key(SDLK_a);
    EXPECT_FALSE(h.host->ended());
    h.key(SDLK_ESCAPE);
    EXPECT_TRUE(h.host->ended());
    Host android;
    android.key(SDLK_AC_BACK);
    EXPECT_TRUE(android.host->ended());
}

TEST(SdlHost, RecordIsFlushedWhenTheGameEndsOrTheSystemTerminatesIt) {
    sdltest::TempDir dir;
    {
        Host h(dir.path);
        h.host->record().open("levels").set("tcount", 42.0);
        h.app(SDL_APP_TERMINATING);
        EXPECT_TRUE(h.host->ended());
        // Saved already, before the process may be killed.
        EXPECT_NE(sdltest::readFile(dir.path / "levels.json").find("42"), std::string::npos);
    }
    {
        Host h(dir.path);
        h.host->record().open("levels").set("tcount", 43.0);
        h.app(SDL_QUIT);
        EXPECT_TRUE(h.host->ended());
        h.host->finish();
        EXPECT_NE(sdltest::readFile(dir.path / "levels.json").find("43"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST(SdlHost, DrawsAlphaGlowAndSkipsHiddenClips) {
    sdltest::TempDir dir;
    Host h;
    eng::Clip* card = h.host->runtime().mainClip()->find("card");
    auto shoot = [&](const char* name) {
        std::string error;
        const fs::path png = dir.path / name;
        EXPECT_TRUE(h.host->savePng(png.string(), error)) << error;
        return std::make_unique<sdltest::Picture>(png);
    };
    // The card spans design 60..260 by 360..480, at 1.25 by 0.8333 pixels a unit.
    const int midX = 200, midY = 350, aboveY = 296;  // above the card's top edge (y 300)
    auto plain = shoot("plain.png");
    EXPECT_EQ(plain->at(midX, midY), 0xe04070u);
    EXPECT_EQ(plain->at(midX, aboveY), 0x0b4f6cu);

    card->filters = {eng::GlowFilter{.color = 0xffffffff, .alpha = 1, .blurX = 8, .blurY = 8, .strength = 4}};
    auto glowing = shoot("glow.png");
    const Uint32 halo = glowing->at(midX, aboveY);
    EXPECT_GT(halo & 0xff, 0x6cu + 40) << std::hex << halo;  // lighter: the white glow shows round it
    EXPECT_EQ(glowing->at(midX, midY), 0xe04070u);           // and the card itself is unchanged
    card->filters.clear();

    card->alpha = 0.5;
    auto faded = shoot("faded.png");
    const Uint32 f = faded->at(midX, midY);
    EXPECT_NEAR(static_cast<int>(f >> 16), (0xe0 + 0x0b) / 2, 3);  // half card, half background
    EXPECT_NEAR(static_cast<int>(f & 0xff), (0x70 + 0x6c) / 2, 3);

    card->alpha = 1;
    card->visible = false;
    auto hidden = shoot("hidden.png");
    EXPECT_EQ(hidden->at(midX, midY), 0x0b4f6cu);
}

}  // namespace

namespace {

// A window's first frame is begun on other threads while its renderer is made, and so is the
// game when the host is given it to read meanwhile; either way it comes out as the same scene
// drawn into a picture does.
TEST(SdlHost, AWindowsFirstFrameIsTheSceneAPictureShows) {
    sdltest::TempDir dir;
    const std::string file = std::string(SDL_FIXTURE_DIR) + "/library.json";
    eng::StageSettings shape;
    ASSERT_TRUE(eng::Library::readStage(file, shape));
    enum class Way { Picture, Window, WindowReadingTheGame };
    auto firstFrame = [&](Way way) {
        eng::Library library;
        eng::Registry registry;
        std::string error;
        sdlhost::HostOptions o;
        o.offscreen = way == Way::Picture;
        o.windowed = true;
        o.width = 1000;
        o.height = 500;
        sdlhost::SdlHost host(library, registry, o);
        if (way == Way::WindowReadingTheGame) {
            EXPECT_TRUE(host.start(shape, [&](std::string& why) { return library.loadFile(file, why); }, error)) << error;
        } else {
            EXPECT_TRUE(library.loadFile(file, error)) << error;
            EXPECT_TRUE(host.start(error)) << error;
        }
        host.tick();
        const fs::path png = dir.path / ("way" + std::to_string(static_cast<int>(way)) + ".png");
        EXPECT_TRUE(host.savePng(png.string(), error)) << error;
        return std::make_unique<sdltest::Picture>(png);
    };
    // All drawn by the software renderer, so that they may be compared pixel for pixel; the
    // dummy video driver's windows have no GL behind them.
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto window = firstFrame(Way::Window);
    auto windowReading = firstFrame(Way::WindowReadingTheGame);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    auto picture = firstFrame(Way::Picture);
    ASSERT_NE(picture->s, nullptr);
    EXPECT_EQ(picture->at(200, 350), 0xe04070u);  // the card: something was drawn
    for (const auto* w : {window.get(), windowReading.get()}) {
        ASSERT_NE(w->s, nullptr);
        ASSERT_EQ(w->s->w, picture->s->w);
        ASSERT_EQ(w->s->h, picture->s->h);
        int differ = 0;
        for (int y = 0; y < picture->s->h; ++y)
            for (int x = 0; x < picture->s->w; ++x) differ += w->at(x, y) != picture->at(x, y);
        EXPECT_EQ(differ, 0) << (w == window.get() ? "window" : "window reading the game");
    }
}

// A game that cannot be read while the window opens ends the start with the reader's message;
// the host then lets go of what it opened.
TEST(SdlHost, AGameThatCannotBeReadWhileTheWindowOpensEndsTheStartWithWhy) {
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    for (const bool readsTheLibrary : {false, true}) {
        eng::Library library;
        eng::Registry registry;
        sdlhost::HostOptions o;
        o.windowed = true;
        sdlhost::SdlHost host(library, registry, o);
        std::string error;
        // No library at all, or a library and then a fault in the rest of the game's data.
        auto load = [&](std::string& why) {
            if (!library.loadFile(readsTheLibrary ? std::string(SDL_FIXTURE_DIR) + "/library.json" : "/nonexistent/library.json", why)) return false;
            why = "settings.json: cannot be read";
            return false;
        };
        EXPECT_FALSE(host.start(eng::StageSettings{}, load, error));
        EXPECT_NE(error.find(readsTheLibrary ? "settings.json: cannot be read" : "/nonexistent/library.json: cannot be read"), std::string::npos) << error;
        host.finish();
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

}  // namespace
