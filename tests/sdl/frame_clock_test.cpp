// The window's game clock, fed readings of the real clock as the frame loop takes them.
#include "platform/sdl/frame_clock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(FrameClock, FollowsTheRealClockNeverBackAndAStallIsOneLongFrame) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Reading {
        const char* what;
        double real, game;
    };
    const std::vector<Reading> readings = {
        {"a frame", 1033.3, 33.3},
        {"another", 1066.6, 66.6},
        {"the real clock set back", 500, 66.6},
        {"time passing after it", 533.3, 99.9},
        {"a reading of no number", nan, 99.9},
        {"an endless one", inf, 99.9},
        {"time passing after those", 566.6, 133.2},
        {"a stall of a minute", 60566.6, 383.2},  // one long frame of 250 ms
        {"the same reading again", 60566.6, 383.2},
    };
    sdlhost::FrameClock clock;
    clock.restart(1000);
    for (const Reading& r : readings) EXPECT_NEAR(clock.step(r.real), r.game, 1e-6) << r.what;
}

TEST(FrameClock, ARestartMovesNothingAndTimeGoesOnFromThere) {
    sdlhost::FrameClock clock;
    clock.set(2000);  // where ticks driven by hand left it
    clock.restart(90000);
    EXPECT_EQ(clock.now(), 2000);
    EXPECT_NEAR(clock.step(90020), 2020, 1e-9);
}

}  // namespace
