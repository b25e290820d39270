#pragma once
// Draws the runtime's draw list with an SDL renderer, stretched over the output: filled (rounded)
// rectangles, PNG and SVG images (an SVG rasterised at the size it is shown at), texts, alpha and
// the glow filter, back to front. What lies wholly outside the output is skipped before anything is
// made for it, so a panel parked off screen costs nothing until it shows. The new pictures of a
// frame are rasterised side by side on other threads; the pictures of the screens a player goes
// back to may be made ahead and kept all session. A picture larger than a picture may be
// (picture_limits.hpp) is refused before it is decoded.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "font_set.hpp"
#include "stretch.hpp"
#include "text_layout.hpp"
#include "texture_cache.hpp"

namespace sdlhost {

class Painter {
public:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // Pictures or laid-out texts made ahead, by the keys of the painter's caches.
    using Surfaces = std::map<std::string, std::unique_ptr<SDL_Surface, FreeSurface>>;
    struct TextStart {
        std::unique_ptr<FontSet> fonts;
        Surfaces texts;
    };
    struct HeadStart {
        std::future<TextStart> text;
        std::future<Surfaces> pictures;
    };
    // What the items of a frame ask to be made, by the keys of the painter's caches: copied, so
    // that other threads may make them while the clips the items point into go on.
    struct Wanted {
        struct Picture {
            std::string file, path;
            int w, h;
            int fitW, fitH;  // an SVG is rasterised to fit this first (see pictureSize)
        };
        std::map<std::string, Picture> pictures;
        std::map<std::string, TextRequest> texts;
    };
    static Wanted wanted(const std::string& assetDir, const std::vector<eng::DrawItem>& items, const Stretch& stretch, int w, int h);
    // The slow part of a first frame, made on two other threads before there is a renderer to
    // draw it with: finding the fonts (fontconfig, ICU's line breaking data), begun at once, and
    // laying out the wanted texts; rasterising the wanted pictures. What is wanted may come later
    // than the threads start (a promise broken makes nothing). What the first frame does not use
    // is dropped after it.
    static HeadStart headStart(std::shared_future<Wanted> wanted);
    // The same for `items` on an output of w by h pixels.
    static HeadStart headStart(const std::string& assetDir, const std::vector<eng::DrawItem>& items, const Stretch& stretch, int w, int h);

    // Without a head start the fonts are found on first use.
    Painter(SDL_Renderer* renderer, std::string assetDir, HeadStart head = {});
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Pictures kept for the whole session once made, whatever else comes and goes (the screens a
    // player goes back to). With `ahead`, they are rasterised now on other threads and taken in
    // a few a frame, so that a screen shows its first frame as fast as any other. What was kept
    // before (for another output size) is let go.
    void keepForSession(const Wanted& pictures, bool ahead);

    // For a window: a frame whose new pictures are not made in a moment is held back, not
    // waited for. Each frame is drawn into a picture of the output kept until the next, which
    // show() puts on the output: while the new pictures are made on other threads, the last
    // whole frame is shown again, for at most kHoldAtMostMs; then the frame is drawn whole,
    // waiting for what is left. Without it (pictures offscreen) every frame is drawn whole.
    void holdBackUnmade(bool on) { holdBack_ = on; }
    static constexpr Uint64 kHoldAtMostMs = 200;
    // Whether to draw `items` now (clear, draw, show); false: show() the last frame again.
    // Starts what `items` still need on other threads.
    bool drawsWhole(const std::vector<eng::DrawItem>& items, const Stretch& stretch);
    // Puts the frame drawn last on the output (held back: a frame drawn into its picture).
    void show();
    // The picture of the last frame was lost with the renderer's targets: the next is drawn whole.
    void forgetLastFrame() { lastFrame_ = false; }
    // How pictures are made (for tests: a picture slow to make).
    using PictureMaker = std::function<SDL_Surface*(const std::string& file, const std::string& path, int w, int h, int fitW, int fitH, std::string& why)>;
    void setPictureMaker(PictureMaker make) { make_ = std::move(make); }

    void clear(eng::Color background);
    void draw(const std::vector<eng::DrawItem>& items, const Stretch& stretch);
    // A text in device pixels, tinted; for what the host itself shows (adverts).
    void drawText(const std::string& text, int px, eng::Color color, SDL_FRect box, eng::Align align, double alpha = 1);
    void fill(SDL_FRect r, eng::Color color, double alpha = 1, float rx = 0, float ry = 0);
    // Drops what was not drawn lately, and past a few screens' worth of pixels what was drawn
    // longest ago.
    void endFrame();

    // An image texture at a pixel size (SVG: rasterised to fit that size, keeping its aspect);
    // white-on-alpha when `silhouette`. Null when the file cannot be read (said once).
    SDL_Texture* image(const std::string& path, int w, int h, bool silhouette);
    // The laid-out text; null for an empty text.
    TextureCache::Entry* text(const std::string& text, int px, bool bold, eng::Align align, int boxW);

    // Waited for, or found, on first use: a frame without text never waits for fontconfig.
    FontSet& fonts();
    // Textures held, for tests.
    std::size_t heldImages() const { return images_.size(); }
    std::size_t heldImageBytes() const { return images_.bytes(); }
    std::size_t heldTexts() const { return texts_.size(); }
    // Pictures made ahead and not yet taken in, for tests.
    std::size_t picturesAhead();
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Surface* loadSurface(const std::string& path, int w, int h, int fitW, int fitH);
    TextureCache::Entry& imageEntry(const std::string& path, int w, int h, int fitW, int fitH, bool silhouette);
    // A texture of `s` (taken; null: a picture that cannot be made) held under `key`.
    TextureCache::Entry& putPicture(const std::string& key, SDL_Surface* s, bool silhouette);
    TextureCache::Entry* textEntry(const TextRequest& req);
    void takeHeadStart();
    // The pictures of items[from...] on the output and not yet made, rasterised side by side on
    // other threads when there are several: a screen's first frame waits for the slowest of
    // them, not for all in turn.
    void makeMissing(const std::vector<eng::DrawItem>& items, std::size_t from, const Stretch& st, int outW, int outH);
    std::vector<std::pair<std::string, Wanted::Picture>> missing(const std::vector<eng::DrawItem>& items, std::size_t from, const Stretch& st, int outW, int outH);
    // Made on other threads while the frame is held back; true when all of it is done (after
    // waiting at most `ms`).
    bool pendingDone(int ms);
    void takePending();
    void takeAhead(bool upload);
    void stopAhead();
    void fillRounded(SDL_FRect r, SDL_Color c, float rx, float ry);
    void glowBehind(SDL_Texture* silhouette, SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY);
    void glowBehindFill(SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY, float rx, float ry);

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::unique_ptr<FontSet> fonts_;
    HeadStart head_;
    Surfaces readyPictures_, readyTexts_;
    TextureCache images_, texts_;
    std::set<std::string> reported_;

    // Made ahead on other threads: the pictures to make, the next to take, what is made.
    struct Ahead {
        std::vector<std::pair<std::string, Wanted::Picture>> jobs;
        std::atomic<std::size_t> next{0};
        std::atomic<bool> stop{false};
        std::mutex m;
        Surfaces made;
    };
    std::unique_ptr<Ahead> ahead_;
    std::vector<std::thread> aheadThreads_;
    Surfaces aheadPictures_;

    PictureMaker make_;
    struct Pending {
        std::vector<std::pair<std::string, Wanted::Picture>> jobs;
        std::vector<SDL_Surface*> made;
        std::atomic<std::size_t> next{0};
        std::mutex m;
        std::condition_variable cv;
        std::size_t done = 0;  // under m
        std::vector<std::thread> threads;
    };
    std::unique_ptr<Pending> pending_;
    bool holdBack_ = false;
    SDL_Texture* frame_ = nullptr;  // held back: the last frame drawn
    bool lastFrame_ = false;        // frame_ holds a whole frame
    bool shownOnce_ = false;        // the first frame, drawn straight to the output, has shown
    bool held_ = false;             // a frame is being held back, since heldSince_
    Uint64 heldSince_ = 0;
};

}  // namespace sdlhost
