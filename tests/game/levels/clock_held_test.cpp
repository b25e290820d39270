// Level 2's total-time clock stands still while the game is in the background; the other plain
// levels' clocks count on, while every level's countdown holds.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(ClockHeld, DeactivationHoldsTheClockOnlyInLevel2) {
    struct Case {
        int lev;
        bool clockHolds;
    };
    for (Case c : {Case{2, true}, Case{3, false}, Case{4, false}, Case{5, false}, Case{7, false}, Case{11, false}}) {
        LevelGame g(c.lev);
        g.toPlay();
        g.host->advance(2500);
        // Both readings are taken before the deactivation, so every later check measures from the
        // same moment.
        const double left = g.L().secondsLeft();
        const int clock = g.main().totalSeconds();
        g.host->deactivate();
        g.host->advance(5000);
        EXPECT_EQ(g.L().secondsLeft(), left) << c.lev;
        // With the clock at 10 when the game goes to the background, level 2 still reads 10 five
        // seconds later and the others read 15.
        if (c.clockHolds) EXPECT_EQ(g.main().totalSeconds(), clock) << c.lev;
        else EXPECT_EQ(g.main().totalSeconds(), clock + 5) << c.lev;
        // Both go on from where they stood, with nothing made up.
        const int afterBackground = g.main().totalSeconds();
        g.host->activate();
        g.host->advance(3000);
        // Measured from the reading before the background, so the five seconds away must not be
        // taken off on return.
        EXPECT_EQ(g.L().secondsLeft(), left - 3) << c.lev;
        EXPECT_EQ(g.main().totalSeconds(), afterBackground + 3) << c.lev;
        // The id is 0 once a phase is lost; here the hold must leave it set.
        EXPECT_NE(g.L().totalClockTimer(), 0) << "the clock's interval is kept in level " << c.lev;
    }
}

TEST(ClockHeld, PausedAndThenDeactivatedNothingCountsUntilThePauseEnds) {
    LevelGame g(2);
    g.toPlay();
    g.host->advance(1500);
    const double left = g.L().secondsLeft();
    const int clock = g.main().totalSeconds();
    g.host->tap(*g.child("pause_mc"));
    // The two holds overlap, pause first, so the return below ends only the second one.
    g.host->deactivate();
    g.host->advance(4000);
    EXPECT_EQ(g.L().secondsLeft(), left);
    EXPECT_EQ(g.main().totalSeconds(), clock);
    g.host->activate();
    // Still paused: if activating restarted the counters, four seconds would show here.
    g.host->advance(4000);
    EXPECT_EQ(g.L().secondsLeft(), left);
    EXPECT_EQ(g.main().totalSeconds(), clock);
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    g.host->advance(3000);
    // Only these three seconds count, none of the eight spent held.
    EXPECT_EQ(g.L().secondsLeft(), left - 3);
    EXPECT_EQ(g.main().totalSeconds(), clock + 3);
}
