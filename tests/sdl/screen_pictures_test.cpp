// The pictures of the root clip's screens, found from the layout: its frames after the first,
// and every frame of what those place, each where and as large as it is laid out.
#include "platform/sdl/screen_pictures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

TEST(ScreenPictures, TheRootsLaterFramesAndAllThatTheyPlaceAtTheirPlaceAndScale) {
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(R"({"stage": {"root": "main"}, "symbols": {
        "main": {"frames": 3, "graphics": [
                   {"rect": [0, 0, 100, 50], "image": "loading.svg", "frames": 1},
                   {"rect": [0, 0, 100, 50], "image": "screen.svg", "frames": 2},
                   {"rect": [0, 0, 100, 50], "fill": "#ffffff"}],
                 "children": [
                   {"name": "splash", "symbol": "splash", "frames": 1},
                   {"name": "card", "symbol": "card", "x": 10, "y": 20, "scaleX": 2, "frames": [2, 3]},
                   {"name": "gone", "symbol": "splash", "scale": 0, "frames": 3},
                   {"name": "label", "text": {"value": "Hi"}, "frames": 3}]},
        "splash": {"graphics": [{"rect": [0, 0, 10, 10], "image": "splash.svg"}]},
        "card": {"frames": 2, "graphics": [
                   {"rect": [0, 0, 10, 10], "image": "card_a.svg", "frames": 1},
                   {"rect": [5, 5, 10, 10], "image": "card_b.svg", "frames": 2}],
                 "children": [{"name": "dot", "symbol": "dot", "x": 100, "frames": 2}]},
        "dot": {"graphics": [{"rect": [0, 0, 2, 2], "image": "dot.svg"}]}
    }})",
                            ".", error))
        << error;
    using Seen = std::tuple<std::string, double, double, double, double>;
    std::set<Seen> seen;
    for (const eng::DrawItem& d : sdlhost::screenPictures(lib)) {
        ASSERT_EQ(d.kind, eng::DrawItem::Kind::Image);
        seen.insert({*d.image, d.rect.x, d.rect.y, d.rect.w, d.rect.h});
    }
    // Not the first frame's, nor what a scale of 0 hides; all of the card's frames, and what it
    // places, scaled by both.
    const std::set<Seen> expected{
        {"screen.svg", 0, 0, 100, 50},
        {"card_a.svg", 10, 20, 20, 10},
        {"card_b.svg", 20, 25, 20, 10},
        {"dot.svg", 210, 20, 4, 2},
    };
    EXPECT_EQ(seen, expected);
}

TEST(ScreenPictures, ARootOfOneFrameHasNoScreensToKeep) {
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(R"({"stage": {"root": "main"}, "symbols": {"main": {"graphics": [{"rect": [0, 0, 1, 1], "image": "a.svg"}]}}})", ".", error))
        << error;
    EXPECT_TRUE(sdlhost::screenPictures(lib).empty());
}

}  // namespace
