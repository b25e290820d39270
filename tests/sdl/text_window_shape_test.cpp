// A text on a window of another shape than the stage (ultra-wide, portrait) is laid out at the
// larger of the two scales and shrunk on the other axis: it lands where and as large as it does
// on a window of the stage's shape, and is as sharp as the window allows, not blown up from a
// smaller picture (which shows as columns or rows repeated in steps).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "picture.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "temp_dir.hpp"

namespace {

constexpr int kStageW = 640, kStageH = 360;

// The one text of the stage, black on white, drawn on a window of w by h pixels.
struct Shot {
    std::unique_ptr<sdltest::Picture> pic;
    explicit Shot(int w, int h) {
        const std::string json = "{\"stage\": {\"width\": " + std::to_string(kStageW) + ", \"height\": " + std::to_string(kStageH) +
                                 ", \"fps\": 30, \"root\": \"main\", \"background\": \"#ffffff\"}, \"symbols\": {\"main\": {\"children\": ["
                                 "{\"name\": \"t\", \"x\": 120, \"y\": 130, \"text\": {\"value\": \"Kiss the lagoon\", \"size\": 48,"
                                 " \"color\": \"#000000\", \"align\": \"center\", \"width\": 400, \"height\": 100}}]}}}";
        eng::Library library;
        eng::Registry registry;
        std::string error;
        EXPECT_TRUE(library.loadText(json, ".", error)) << error;
        sdlhost::HostOptions o;
        o.offscreen = true;
        o.width = w;
        o.height = h;
        sdlhost::SdlHost host(library, registry, o);
        EXPECT_TRUE(host.start(error)) << error;
        host.tick();
        sdltest::TempDir dir;
        EXPECT_TRUE(host.savePng((dir.path / "t.png").string(), error)) << error;
        pic = std::make_unique<sdltest::Picture>(dir.path / "t.png");
    }
    bool ink(int x, int y) const { return (pic->at(x, y) & 0xff) < 128; }
    // Left, top, right and bottom of the ink, in stage units.
    SDL_FRect inkBox() const {
        int l = pic->s->w, t = pic->s->h, r = -1, b = -1;
        for (int y = 0; y < pic->s->h; ++y)
            for (int x = 0; x < pic->s->w; ++x)
                if (ink(x, y)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), b = std::max(b, y + 1);
        const float sx = float(pic->s->w) / kStageW, sy = float(pic->s->h) / kStageH;
        return {l / sx, t / sy, r / sx, b / sy};
    }
    // Of the steps of `n` pixels along x (or y) that hold ink, the share whose pixels are all
    // alike: a picture blown up n times has nothing else.
    double repeatedSteps(int n, bool alongX) const {
        int steps = 0, repeated = 0;
        const int w = pic->s->w, h = pic->s->h;
        for (int a = 0; a < (alongX ? h : w); ++a)
            for (int b = 0; b + n <= (alongX ? w : h); b += n) {
                bool any = false, alike = true;
                const Uint32 first = alongX ? pic->at(b, a) : pic->at(a, b);
                for (int k = 0; k < n; ++k) {
                    const Uint32 p = alongX ? pic->at(b + k, a) : pic->at(a, b + k);
                    any = any || (p & 0xff) < 250;
                    alike = alike && p == first;
                }
                if (!any) continue;
                ++steps;
                repeated += alike;
            }
        return steps ? double(repeated) / steps : 1;
    }
};

TEST(TextOnAnyWindowShape, LandsAsOnTheStageShapeAndIsAsSharpAsTheWindow) {
    const Shot stage(kStageW, kStageH);
    const SDL_FRect want = stage.inkBox();
    ASSERT_LT(want.x, want.w) << "no text drawn";
    struct Case {
        const char* shape;
        int w, h;
        bool alongX;  // the axis three times the other's scale
    } cases[] = {
        {"ultra-wide", 3 * kStageW, kStageH, true},
        {"portrait", kStageW, 3 * kStageH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Shot shot(c.w, c.h);
        const SDL_FRect got = shot.inkBox();
        // Within a pixel of the stage's shape, on the axis that is not stretched.
        EXPECT_NEAR(got.x, want.x, 1.5);
        EXPECT_NEAR(got.y, want.y, 1.5);
        EXPECT_NEAR(got.w, want.w, 1.5);
        EXPECT_NEAR(got.h, want.h, 1.5);
        // A text blown up three times repeats every pixel; drawn at the window's own size, only the
        // insides of strokes and the gaps between them do (about three in four here).
        const double repeated = shot.repeatedSteps(3, c.alongX);
        EXPECT_LT(repeated, 0.9) << repeated * 100 << "% of the steps of three pixels along the stretched axis are one pixel repeated";
    }
}

}  // namespace
