#include "platform/sdl/stretch.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Stretch, ScalesEachAxisApartAndMapsInputBack) {
    struct Case {
        double w, h, sx, sy;
    } cases[] = {
        {1280, 720, 1, 1},      // the design size
        {1920, 1080, 1.5, 1.5}, // the same shape, larger
        {640, 720, 0.5, 1},     // narrower: squeezed, not letterboxed
        {1280, 1440, 1, 2},     // taller
        {1000, 500, 1000.0 / 1280, 500.0 / 720},
    };
    for (const Case& c : cases) {
        auto s = sdlhost::Stretch::of(1280, 720, c.w, c.h);
        EXPECT_DOUBLE_EQ(s.sx, c.sx) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.sy, c.sy) << c.w << "x" << c.h;
        // The stage's corners land on the window's corners.
        eng::Point far = s.toWindow(eng::Point{1280, 720});
        EXPECT_DOUBLE_EQ(far.x, c.w);
        EXPECT_DOUBLE_EQ(far.y, c.h);
        // A click anywhere maps back to the design point drawn there.
        for (eng::Point p : {eng::Point{0, 0}, eng::Point{640.5, 321.7}, eng::Point{1279, 719}}) {
            eng::Point back = s.toStage(s.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
}

TEST(Stretch, MinimisedWindowKeepsAUsableScale) {
    auto s = sdlhost::Stretch::of(1280, 720, 0, 0);
    EXPECT_EQ(s.sx, 1);
    EXPECT_EQ(s.sy, 1);
    eng::Point p = s.toStage({10, 10});
    EXPECT_EQ(p.x, 10);
}

}  // namespace
