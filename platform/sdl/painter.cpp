#include "painter.hpp"

#include "engine/log.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include "asset_file.hpp"
#include "engine/text_field.hpp"
#include "line_breaks.hpp"
#include "picture_limits.hpp"
#include "resample.hpp"
#include "svg_picture.hpp"

namespace sdlhost {

namespace {

SDL_Color colorOf(eng::Color c, double alpha) {
    const double a = std::clamp(static_cast<double>(c & 0xff) * alpha, 0.0, 255.0);
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(std::lround(a))};
}

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Raster sizes in steps, so that a small change of scale reuses the picture already made.
int bucket(double v) {
    int n = std::max(1, static_cast<int>(std::ceil(v)));
    int step = 1;
    while (step * 64 < n) step *= 2;
    return (n + step - 1) / step * step;
}

// How far outside the output a shape's edge may lie and still reach no pixel: renderers round a
// rectangle to whole pixels, and a one-pixel sliver is drawn a pixel wide.
constexpr float kEdge = 2;

// Left, top, right and bottom in output pixels; a side may be infinite.
struct Extent {
    float l, t, r, b;
};

bool outside(const Extent& e, int w, int h) {
    return e.r <= -kEdge || e.b <= -kEdge || e.l >= static_cast<float>(w) + kEdge || e.t >= static_cast<float>(h) + kEdge;
}

Extent grown(SDL_FRect r, float dx, float dy) { return {r.x - dx, r.y - dy, r.x + r.w + dx, r.y + r.h + dy}; }

// The screens' worth of pixels the image textures not in use may hold before the oldest go.
constexpr std::size_t kImageScreens = 4;

bool everyPixelOpaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// Every pixel white, its alpha kept: the shape a glow is drawn from.
void whiten(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00ffffff;
    }
    SDL_UnlockSurface(s);
}

// An item as it lands on the output.
struct Placed {
    SDL_FRect r;
    double unitX, unitY;  // pixels per clip unit
    float blurX, blurY;   // how far its glow reaches
};

Placed place(const eng::DrawItem& d, const Stretch& st) {
    const eng::Rect wr = st.toWindow(d.rect);
    Placed p;
    p.r = {static_cast<float>(wr.x), static_cast<float>(wr.y), static_cast<float>(wr.w), static_cast<float>(wr.h)};
    p.unitX = std::abs(d.scaleX) * st.sx;
    p.unitY = std::abs(d.scaleY) * st.sy;
    p.blurX = d.glow ? static_cast<float>(d.glow->blurX * st.sx) : 0;
    p.blurY = d.glow ? static_cast<float>(d.glow->blurY * st.sy) : 0;
    return p;
}

// How far apart the window's two axis scales may be before a picture is rasterised at the
// larger: up to this, the stretch that shows it is too slight to see; and how far at most, past
// which the raster would grow out of all proportion to what shows.
constexpr double kStretchUnseen = 1.1;
constexpr double kSharpenAtMost = 8;

// The size a picture item is shown at (w by h), and the size it is rasterised to fit before it
// is brought to that (fitW by fitH): the same, unless the window stretches one axis more than
// the other; then it fits the item at the larger of the two scales. False when it shows nothing
// on an output of outW by outH.
bool pictureSize(const eng::DrawItem& d, const Placed& p, const Stretch& st, int outW, int outH, int& w, int& h, int& fitW, int& fitH) {
    if (!d.image || p.r.w <= 0 || p.r.h <= 0 || outside(grown(p.r, p.blurX, p.blurY), outW, outH)) return false;
    fitW = w = bucket(p.r.w);
    fitH = h = bucket(p.r.h);
    const double larger = std::max(st.sx, st.sy), apart = larger / std::min(st.sx, st.sy);
    if (apart > kStretchUnseen && apart <= kSharpenAtMost) {
        fitW = bucket(p.r.w * larger / st.sx);
        fitH = bucket(p.r.h * larger / st.sy);
    }
    return true;
}

// The pixels per clip unit a text item is laid out at: the larger of its two scales, so that it is
// only ever scaled down on the other axis, never blown up (a wide or a tall window stays sharp).
double textUnit(const Placed& p) { return std::max(p.unitX, p.unitY); }

// How a text item is laid out: at the larger scale, then shrunk on the other axis. False when it
// shows nothing, or lies off screen on a side of its box it never grows past.
bool textLayout(const eng::DrawItem& d, const Placed& p, int outW, int outH, TextRequest& req) {
    if (!d.text) return false;
    const eng::TextStyle& s = d.text->style();
    const double unit = textUnit(p);
    const int px = static_cast<int>(std::lround(s.size * unit));
    if (px <= 0 || p.unitX <= 0 || p.unitY <= 0) return false;
    const int boxW = static_cast<int>(std::lround(s.width * unit));
    // Before it is laid out, a text's size is not known: only the side of its box that it never
    // grows past can tell it is off screen (a text may wrap to any height).
    const float inf = std::numeric_limits<float>::infinity();
    const float right = p.r.x + static_cast<float>(boxW * p.unitX / unit) + p.blurX;
    const Extent reach{s.align == eng::Align::Left ? p.r.x - p.blurX : -inf, -inf, s.align == eng::Align::Right ? right : inf, inf};
    if (outside(reach, outW, outH)) return false;
    // The output, in the pixels of the layout, bounds how much of a text is laid out.
    req = {s.text, px, s.bold, s.align, boxW, static_cast<int>(std::lround(s.height * unit)),
           static_cast<int>(std::ceil(outW * unit / p.unitX)), static_cast<int>(std::ceil(outH * unit / p.unitY))};
    return true;
}

std::string pictureKey(const std::string& path, int w, int h, int fitW, int fitH, bool silhouette) {
    std::string key = path;
    if (isSvg(path)) key.append("@").append(std::to_string(w)).append("x").append(std::to_string(h));
    if (isSvg(path) && (fitW != w || fitH != h)) key.append("~").append(std::to_string(fitW)).append("x").append(std::to_string(fitH));
    if (silhouette) key.append("#s");
    return key;
}

std::string textKey(const TextRequest& r) {
    std::string key = r.text;
    key.append("\x1f").append(std::to_string(r.px)).append(r.bold ? "b" : "r").append(std::to_string(static_cast<int>(r.align)));
    key.append("/").append(std::to_string(r.boxWidth)).append("x").append(std::to_string(r.boxHeight));
    key.append("<").append(std::to_string(r.maxWidth)).append("x").append(std::to_string(r.maxHeight));
    return key;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

// An SVG shown at w by h pixels, rasterised to fit fitW by fitH (keeping its aspect, as at any
// size) and brought to w by h from there: where the window stretches one axis more than the
// other, it is rasterised at the larger scale and brought down on the other axis, so that
// neither axis shows a stretched raster.
SDL_Surface* svgAt(const std::string& bytes, int w, int h, int fitW, int fitH, std::string& why) {
    if (!pictureSizeAllowed(fitW, fitH, why) || !pictureSizeAllowed(w, h, why)) {
        why = "drawn at " + why;
        return nullptr;
    }
    SDL_Surface* s = svgPicture(bytes, fitW, fitH);
    if (!s || (fitW == w && fitH == h)) return s;
    SDL_Surface* fitted = resampled(s, w, h);
    SDL_FreeSurface(s);
    return fitted;
}

// The picture at `file` in ARGB8888 (an SVG rasterised at w by h, fitting fitW by fitH first);
// null, with the reason, when it cannot be read or is larger than a picture may be.
SDL_Surface* rasterise(const std::string& file, const std::string& path, int w, int h, int fitW, int fitH, std::string& why) {
    why.clear();
    std::string bytes;
    // The loaders see only bytes in memory: never a folder, a pipe or a file that fails mid-read.
    if (!readAssetFile(file, bytes, why)) return nullptr;
    SDL_Surface* s = nullptr;
    if (isSvg(path)) {
        s = svgAt(bytes, w, h, fitW, fitH, why);
    } else {
        long long declaredW = 0, declaredH = 0;
        if (pngDeclaredSize(bytes, declaredW, declaredH) && !pictureSizeAllowed(declaredW, declaredH, why)) {
            why = "it declares " + why;
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) s = toArgb(IMG_Load_RW(rw, 1));
    }
    if (!s && why.empty()) why = IMG_GetError();
    return s;
}

}  // namespace

Painter::Wanted Painter::wanted(const std::string& assetDir, const std::vector<eng::DrawItem>& items, const Stretch& st, int w, int h) {
    Wanted out;
    for (const eng::DrawItem& d : items) {
        const Placed p = place(d, st);
        int pw = 0, ph = 0, fw = 0, fh = 0;
        TextRequest req;
        if (d.kind == eng::DrawItem::Kind::Image && pictureSize(d, p, st, w, h, pw, ph, fw, fh))
            out.pictures.emplace(pictureKey(*d.image, pw, ph, fw, fh, false), Wanted::Picture{assetDir + "/" + *d.image, *d.image, pw, ph, fw, fh});
        else if (d.kind == eng::DrawItem::Kind::Text && textLayout(d, p, w, h, req) && !req.text.empty())
            out.texts.emplace(textKey(req), req);
    }
    return out;
}

namespace {

// What is wanted, or nothing when the promise of it was broken.
const Painter::Wanted& wantedOrNothing(const std::shared_future<Painter::Wanted>& wanted) {
    static const Painter::Wanted nothing;
    try {
        return wanted.get();
    } catch (const std::future_error&) {
        return nothing;
    }
}

}  // namespace

Painter::HeadStart Painter::headStart(std::shared_future<Wanted> wanted) {
    HeadStart head;
    head.text = std::async(std::launch::async, [wanted] {
        TextStart t{std::make_unique<FontSet>(), {}};
        const Wanted& w = wantedOrNothing(wanted);
        for (const auto& [key, req] : w.texts)
            if (SDL_Surface* s = layoutText(*t.fonts, req)) t.texts[key].reset(s);
        if (w.texts.empty()) lineBreaksOf(U"a b");  // ICU loads its data once for the whole process
        return t;
    });
    head.pictures = std::async(std::launch::async, [wanted] {
        Surfaces out;
        std::string why;  // a picture that cannot be read is tried again, and told, when it is drawn
        for (const auto& [key, pic] : wantedOrNothing(wanted).pictures)
            if (SDL_Surface* s = rasterise(pic.file, pic.path, pic.w, pic.h, pic.fitW, pic.fitH, why)) out[key].reset(s);
        return out;
    });
    return head;
}

Painter::HeadStart Painter::headStart(const std::string& assetDir, const std::vector<eng::DrawItem>& items, const Stretch& st, int w, int h) {
    std::promise<Wanted> p;
    p.set_value(wanted(assetDir, items, st, w, h));
    return headStart(p.get_future().share());
}

Painter::Painter(SDL_Renderer* renderer, std::string assetDir, HeadStart head)
    : renderer_(renderer), assetDir_(std::move(assetDir)), head_(std::move(head)), make_(rasterise) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    stopAhead();
    takePending();
    readyPictures_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
}

bool Painter::pendingDone(int ms) {
    if (!pending_) return true;
    std::unique_lock<std::mutex> lock(pending_->m);
    return pending_->cv.wait_for(lock, std::chrono::milliseconds(ms), [p = pending_.get()] { return p->done == p->jobs.size(); });
}

void Painter::takePending() {
    if (!pending_) return;
    for (std::thread& t : pending_->threads) t.join();
    for (std::size_t j = 0; j < pending_->jobs.size(); ++j)
        if (pending_->made[j]) readyPictures_[pending_->jobs[j].first].reset(pending_->made[j]);
    pending_.reset();
}

// How long a frame may wait for its new pictures before it is held back: what leaves the frame
// well inside its time.
constexpr int kMomentMs = 6;

bool Painter::drawsWhole(const std::vector<eng::DrawItem>& items, const Stretch& st) {
    if (!holdBack_) return true;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    int fw = 0, fh = 0;
    const bool lastShows = lastFrame_ && frame_ && SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh) == 0 && fw == outW && fh == outH;
    if (!pending_) {
        takeHeadStart();
        takeAhead(false);
        auto jobs = missing(items, 0, st, outW, outH);
        if (jobs.empty()) {
            held_ = false;
            return true;
        }
        pending_ = std::make_unique<Pending>();
        Pending& p = *pending_;
        p.jobs = std::move(jobs);
        p.made.assign(p.jobs.size(), nullptr);
        auto work = [&p, make = make_] {
            std::string why;  // told where it is drawn, when it is tried again
            for (std::size_t j; (j = p.next++) < p.jobs.size();) {
                const Wanted::Picture& pic = p.jobs[j].second;
                SDL_Surface* s = make(pic.file, pic.path, pic.w, pic.h, pic.fitW, pic.fitH, why);
                std::lock_guard<std::mutex> lock(p.m);
                p.made[j] = s;
                if (++p.done == p.jobs.size()) p.cv.notify_all();
            }
        };
        const std::size_t threads = std::min<std::size_t>({p.jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 4});
        for (std::size_t i = 0; i < threads; ++i) p.threads.emplace_back(work);
    }
    const Uint64 now = SDL_GetTicks64();
    if (!pendingDone(kMomentMs) && lastShows && (!held_ || now - heldSince_ < kHoldAtMostMs)) {
        if (!held_) heldSince_ = now;
        held_ = true;
        return false;
    }
    // Drawn now: what is still being made is waited for where it is drawn.
    held_ = false;
    return true;
}

void Painter::show() {
    if (!holdBack_) return;
    const bool first = !shownOnce_;
    shownOnce_ = true;
    if (first || !frame_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void Painter::stopAhead() {
    if (ahead_) ahead_->stop = true;
    for (std::thread& t : aheadThreads_) t.join();
    aheadThreads_.clear();
    ahead_.reset();
    aheadPictures_.clear();
}

void Painter::keepForSession(const Wanted& pictures, bool ahead) {
    stopAhead();
    images_.unpinAll();
    for (const auto& [key, pic] : pictures.pictures) images_.pin(key);
    if (!ahead) return;
    ahead_ = std::make_unique<Ahead>();
    for (const auto& [key, pic] : pictures.pictures)
        if (!images_.find(key)) ahead_->jobs.emplace_back(key, pic);
    // The largest first: they are the slowest to make, and the likeliest to be wanted soon.
    std::stable_sort(ahead_->jobs.begin(), ahead_->jobs.end(),
                     [](const auto& a, const auto& b) { return static_cast<long long>(a.second.w) * a.second.h > static_cast<long long>(b.second.w) * b.second.h; });
    // Two threads, so that the game's thread and the graphics driver's keep the rest of the machine.
    const std::size_t threads = std::min<std::size_t>(2, ahead_->jobs.size());
    for (std::size_t i = 0; i < threads; ++i)
        aheadThreads_.emplace_back([a = ahead_.get()] {
            std::string why;  // told, if it cannot be made, when it is drawn
            for (std::size_t j; !a->stop && (j = a->next++) < a->jobs.size();) {
                const auto& [key, pic] = a->jobs[j];
                SDL_Surface* s = rasterise(pic.file, pic.path, pic.w, pic.h, pic.fitW, pic.fitH, why);
                if (!s) continue;
                std::lock_guard<std::mutex> lock(a->m);
                a->made[key].reset(s);
            }
        });
}

std::size_t Painter::picturesAhead() {
    takeAhead(false);
    return aheadPictures_.size();
}

void Painter::takeAhead(bool upload) {
    if (ahead_) {
        std::lock_guard<std::mutex> lock(ahead_->m);
        for (auto& [key, s] : ahead_->made) aheadPictures_[key] = std::move(s);
        ahead_->made.clear();
    }
    if (!upload) return;
    // Taken in while they cost a frame little: one, then more while this frame has spent under
    // a few milliseconds on them.
    const Uint64 start = SDL_GetPerformanceCounter(), budget = SDL_GetPerformanceFrequency() * 3 / 1000;
    while (!aheadPictures_.empty() && (SDL_GetPerformanceCounter() - start) < budget) {
        auto it = aheadPictures_.begin();
        if (!images_.find(it->first)) putPicture(it->first, it->second.release(), false);
        aheadPictures_.erase(it);
    }
}

void Painter::clear(eng::Color background) {
    if (holdBack_ && !shownOnce_) {
        // The first frame has nothing before it to show instead: straight to the output, so the
        // game's first picture costs no more than it must.
        SDL_SetRenderTarget(renderer_, nullptr);
        lastFrame_ = false;
    } else if (holdBack_) {
        // Drawn into the picture of the frame, kept to be shown again while a frame is held back.
        SDL_SetRenderTarget(renderer_, nullptr);
        int w = 0, h = 0, fw = 0, fh = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (frame_ && (SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh) != 0 || fw != w || fh != h)) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        if (!frame_) frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
        lastFrame_ = frame_ && SDL_SetRenderTarget(renderer_, frame_) == 0;
        if (!lastFrame_ && frame_) {
            SDL_DestroyTexture(frame_);  // a renderer without targets: drawn straight to the output
            frame_ = nullptr;
        }
    }
    SDL_Color c = colorOf(background | 0xff, 1);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::takeHeadStart() {
    if (head_.text.valid()) {
        TextStart t = head_.text.get();
        if (!fonts_) fonts_ = std::move(t.fonts);
        readyTexts_ = std::move(t.texts);
    }
    if (head_.pictures.valid()) readyPictures_ = head_.pictures.get();
}

FontSet& Painter::fonts() {
    if (!fonts_) takeHeadStart();
    if (!fonts_) fonts_ = std::make_unique<FontSet>();
    return *fonts_;
}

void Painter::endFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const std::size_t screen = static_cast<std::size_t>(std::max(w, 1)) * static_cast<std::size_t>(std::max(h, 1)) * 4;
    images_.endFrame(kImageScreens * screen);
    texts_.endFrame(screen);
    // What the head start made and the first frame did not use.
    takeHeadStart();
    readyPictures_.clear();
    takeAhead(true);
    readyTexts_.clear();
    // Texts scaled by a tween open a font per size; past a few dozen, start afresh.
    if (fonts_ && fonts_->openFonts() > 48) fonts_->trim();
}

void Painter::fill(SDL_FRect r, eng::Color color, double alpha, float rx, float ry) {
    const SDL_Color c = colorOf(color, alpha);
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    rx = std::min(rx, r.w / 2);
    ry = std::min(ry, r.h / 2);
    // Fully opaque, blending would give the fill's own colour: it is written as it is, far faster.
    const bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (rx < 0.5f || ry < 0.5f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
    } else {
        fillRounded(r, c, rx, ry);
    }
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::fillRounded(SDL_FRect r, SDL_Color c, float rx, float ry) {
    // A fan from the centre round the four corner arcs.
    constexpr int kSteps = 8;
    std::vector<SDL_Vertex> v;
    v.reserve(4 * (kSteps + 1) + 1);
    const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
    v.push_back({centre, c, {0, 0}});
    const float cx[4] = {r.x + r.w - rx, r.x + rx, r.x + rx, r.x + r.w - rx};
    const float cy[4] = {r.y + ry, r.y + ry, r.y + r.h - ry, r.y + r.h - ry};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            const double a = (corner * 90.0 + 90.0 * i / kSteps) * M_PI / 180.0;
            v.push_back({{cx[corner] + rx * static_cast<float>(std::cos(a)), cy[corner] - ry * static_cast<float>(std::sin(a))}, c, {0, 0}});
        }
    std::vector<int> idx;
    const int rim = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) idx.insert(idx.end(), {0, i, i == rim ? 1 : i + 1});
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Surface* Painter::loadSurface(const std::string& path, int w, int h, int fitW, int fitH) {
    // A picture that failed once is not tried again at every size it is drawn at.
    if (reported_.count(path)) return nullptr;
    const std::string file = assetDir_ + "/" + path;
    std::string why;
    SDL_Surface* s = make_(file, path, w, h, fitW, fitH, why);
    if (!s) {
        reported_.insert(path);
        eng::logWarning("image", "cannot load " + file + " (" + why + "); it is not drawn");
    }
    return s;
}

SDL_Texture* Painter::image(const std::string& path, int w, int h, bool silhouette) { return imageEntry(path, w, h, w, h, silhouette).tex; }

TextureCache::Entry& Painter::imageEntry(const std::string& path, int w, int h, int fitW, int fitH, bool silhouette) {
    const std::string key = pictureKey(path, w, h, fitW, fitH, silhouette);
    if (auto* e = images_.find(key)) return *e;
    // Joined first, whatever is asked for: the picture thread may be reading files with SDL_image.
    takeHeadStart();
    SDL_Surface* ready = nullptr;
    if (!silhouette) {
        takeAhead(false);
        for (Surfaces* made : {&readyPictures_, &aheadPictures_})
            if (auto it = made->find(key); !ready && it != made->end()) {
                ready = it->second.release();
                made->erase(it);
            }
    }
    return putPicture(key, ready ? ready : loadSurface(path, w, h, fitW, fitH), silhouette);
}

TextureCache::Entry& Painter::putPicture(const std::string& key, SDL_Surface* s, bool silhouette) {
    TextureCache::Entry e{nullptr, 0, 0, false};
    if (s) {
        e.w = s->w;
        e.h = s->h;
        if (silhouette) whiten(s);
        else e.opaque = everyPixelOpaque(s);
        e.tex = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    return images_.put(key, e);
}

TextureCache::Entry* Painter::text(const std::string& text, int px, bool bold, eng::Align align, int boxW) {
    return textEntry({text, px, bold, align, boxW});
}

TextureCache::Entry* Painter::textEntry(const TextRequest& req) {
    if (req.text.empty() || req.px <= 0) return nullptr;
    const std::string key = textKey(req);
    if (auto* e = texts_.find(key)) return e;
    TextureCache::Entry e;
    takeHeadStart();
    SDL_Surface* ready = nullptr;
    if (auto it = readyTexts_.find(key); it != readyTexts_.end()) {
        ready = it->second.release();
        readyTexts_.erase(it);
    }
    if (SDL_Surface* s = ready ? ready : layoutText(fonts(), req)) {
        e.tex = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    return &texts_.put(key, e);
}

void Painter::glowBehind(SDL_Texture* silhouette, SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY) {
    if (!silhouette) return;
    // A soft halo: the shape in the glow's colour, grown in a few steps, fainter outwards.
    const SDL_Color c = colorOf(g.color | 0xff, g.alpha * alpha);
    const double layer = std::min(1.0, g.strength / 4.0) * 0.4;
    SDL_SetTextureColorMod(silhouette, c.r, c.g, c.b);
    for (int i = 3; i >= 1; --i) {
        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
        SDL_FRect grown{r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy};
        SDL_SetTextureAlphaMod(silhouette, static_cast<Uint8>(std::lround(c.a * layer)));
        SDL_RenderCopyF(renderer_, silhouette, nullptr, &grown);
    }
    SDL_SetTextureColorMod(silhouette, 255, 255, 255);
    SDL_SetTextureAlphaMod(silhouette, 255);
}

void Painter::glowBehindFill(SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY, float rx, float ry) {
    const double layer = std::min(1.0, g.strength / 4.0) * 0.4;
    for (int i = 3; i >= 1; --i) {
        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
        fill({r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}, g.color | 0xff, g.alpha * alpha * layer, rx + dx, ry + dy);
    }
}

void Painter::drawText(const std::string& str, int px, eng::Color color, SDL_FRect box, eng::Align align, double alpha) {
    TextureCache::Entry* t = text(str, px, false, align, static_cast<int>(box.w));
    if (!t || !t->tex) return;
    const SDL_Color c = colorOf(color, alpha);
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, c.a);
    const float x = box.x + (box.w - static_cast<float>(t->w)) / 2;
    SDL_FRect dst{align == eng::Align::Left ? box.x : x, box.y + (box.h - static_cast<float>(t->h)) / 2, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
}

std::vector<std::pair<std::string, Painter::Wanted::Picture>> Painter::missing(const std::vector<eng::DrawItem>& items, std::size_t from, const Stretch& st,
                                                                             int outW, int outH) {
    std::vector<std::pair<std::string, Wanted::Picture>> jobs;
    std::set<std::string> keys;
    for (std::size_t i = from; i < items.size(); ++i) {
        const eng::DrawItem& d = items[i];
        int w = 0, h = 0, fw = 0, fh = 0;
        if (d.kind != eng::DrawItem::Kind::Image || !pictureSize(d, place(d, st), st, outW, outH, w, h, fw, fh) || reported_.count(*d.image)) continue;
        std::string key = pictureKey(*d.image, w, h, fw, fh, false);
        if (images_.find(key) || readyPictures_.count(key) || aheadPictures_.count(key) || !keys.insert(key).second) continue;
        jobs.emplace_back(std::move(key), Wanted::Picture{assetDir_ + "/" + *d.image, *d.image, w, h, fw, fh});
    }
    return jobs;
}

void Painter::makeMissing(const std::vector<eng::DrawItem>& items, std::size_t from, const Stretch& st, int outW, int outH) {
    takeHeadStart();
    takeAhead(false);
    std::vector<std::pair<std::string, Wanted::Picture>> jobs = missing(items, from, st, outW, outH);
    if (jobs.size() < 2) return;  // one is made where it is drawn
    std::vector<SDL_Surface*> made(jobs.size(), nullptr);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        std::string why;  // told where it is drawn, when it is tried again
        for (std::size_t j; (j = next++) < jobs.size();) {
            const Wanted::Picture& pic = jobs[j].second;
            made[j] = make_(pic.file, pic.path, pic.w, pic.h, pic.fitW, pic.fitH, why);
        }
    };
    const std::size_t helpers = std::min<std::size_t>(jobs.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::min<std::size_t>(helpers, 3); ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (std::size_t j = 0; j < jobs.size(); ++j)
        if (made[j]) readyPictures_[jobs[j].first].reset(made[j]);
}

void Painter::draw(const std::vector<eng::DrawItem>& items, const Stretch& st) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    takePending();
    bool madeMissing = false;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const eng::DrawItem& d = items[at];
        const Placed p = place(d, st);
        const SDL_FRect r = p.r;
        const float blurX = p.blurX, blurY = p.blurY;
        switch (d.kind) {
            case eng::DrawItem::Kind::Fill: {
                if (outside(grown(r, blurX, blurY), outW, outH)) break;
                const float rx = static_cast<float>(d.radius * p.unitX), ry = static_cast<float>(d.radius * p.unitY);
                if (d.glow) glowBehindFill(r, *d.glow, d.alpha, blurX, blurY, rx, ry);
                fill(r, d.color, d.alpha, rx, ry);
                break;
            }
            case eng::DrawItem::Kind::Image: {
                int w = 0, h = 0, fw = 0, fh = 0;
                if (!pictureSize(d, p, st, outW, outH, w, h, fw, fh)) break;
                if (!madeMissing && !images_.find(pictureKey(*d.image, w, h, fw, fh, false))) {
                    makeMissing(items, at, st, outW, outH);
                    madeMissing = true;
                }
                if (d.glow) glowBehind(imageEntry(*d.image, w, h, fw, fh, true).tex, r, *d.glow, d.alpha, blurX, blurY);
                const TextureCache::Entry& e = imageEntry(*d.image, w, h, fw, fh, false);
                if (SDL_Texture* tex = e.tex) {
                    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255));
                    SDL_SetTextureAlphaMod(tex, alpha);
                    // An opaque picture at full alpha covers what is under it exactly as blending would.
                    SDL_SetTextureBlendMode(tex, e.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    // A negative scale shows the picture mirrored.
                    const int flip = (d.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
                    SDL_RenderCopyExF(renderer_, tex, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                }
                break;
            }
            case eng::DrawItem::Kind::Text: {
                TextRequest req;
                if (!textLayout(d, p, outW, outH, req)) break;
                const eng::TextStyle& s = d.text->style();
                const int boxW = req.boxWidth;
                const float stretchX = static_cast<float>(p.unitX / textUnit(p)), stretchY = static_cast<float>(p.unitY / textUnit(p));
                TextureCache::Entry* t = textEntry(req);
                if (!t || !t->tex) break;
                // The laid-out lines are centred on the field's box.
                const float h = static_cast<float>(t->h) * stretchY;
                SDL_FRect dst{r.x, r.y + (r.h - h) / 2, static_cast<float>(t->w) * stretchX, h};
                if (t->w > boxW) {
                    // Wider than its box (one long word): it grows out from where it is aligned.
                    const float extra = static_cast<float>(t->w - boxW) * stretchX;
                    if (s.align == eng::Align::Center) dst.x -= extra / 2;
                    else if (s.align == eng::Align::Right) dst.x -= extra;
                }
                if (outside(grown(dst, blurX, blurY), outW, outH)) break;
                if (d.glow) {
                    const SDL_Color g = colorOf(d.glow->color | 0xff, d.glow->alpha * d.alpha);
                    SDL_SetTextureColorMod(t->tex, g.r, g.g, g.b);
                    for (int i = 3; i >= 1; --i) {
                        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
                        SDL_FRect grown{dst.x - dx, dst.y - dy, dst.w + 2 * dx, dst.h + 2 * dy};
                        SDL_SetTextureAlphaMod(t->tex, static_cast<Uint8>(std::lround(g.a * std::min(1.0, d.glow->strength / 4.0) * 0.4)));
                        SDL_RenderCopyF(renderer_, t->tex, nullptr, &grown);
                    }
                }
                const SDL_Color c = colorOf(s.color, d.alpha);
                SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t->tex, c.a);
                SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
                break;
            }
        }
    }
}

}  // namespace sdlhost
