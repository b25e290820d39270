// The countdown, the time-up banner, the total-time clock, and what holds them.
#include "level_fixture.hpp"

using leveltest::LevelGame;

// Time is simulated: the host runs 30 ticks a second, so limits such as 30 * 10 are ticks (ten
// seconds here) and a test that never gets there fails instead of hanging. The whole path is
// followed in one go, from the first second through the banner and the failed panel to the replay.
TEST(Countdown, CountsWholeSecondsAndTimeUpFailsThePhaseThroughTheBanner) {
    LevelGame g(1);
    ASSERT_TRUE(g.tickUntil([&] { return g.countdownRunning(); }, 30 * 10));
    EXPECT_EQ(g.L().secondsLeft(), 60);
    const double started = g.host->now();
    ASSERT_TRUE(g.tickUntil([&] { return g.timerText() == "59"; }, 60));
    // The tolerance of 34 ms is one tick of 33.3 ms rounded up, since a change can be seen only on
    // a tick.
    EXPECT_NEAR(g.host->now() - started, 1000, 34);
    // The two flags are false so that the player neither kisses nor taps the distraction; the
    // phase has to end by time alone.
    ASSERT_TRUE(g.playUntil([&] { return g.L().secondsLeft() <= 0; }, 30 * 70, false, false));
    EXPECT_EQ(g.timerText(), "0");
    const double up = g.host->now();
    EXPECT_TRUE(g.L().phaseLost());
    EXPECT_FALSE(g.countdownRunning());
    EXPECT_EQ(g.L().totalClockTimer(), 0);
    // The banner comes in (0.7 s), holds (1 s), goes out (0.7 s), then the failed panel.
    g.host->advance(750);
    EXPECT_EQ(g.main().timeUpBanner()->x, 605.2);
    EXPECT_EQ(g.main().timeUpBanner()->y, 355);
    // 750 + 900 = 1650 ms since time-up, still short of the 1700 ms at which the banner leaves.
    g.host->advance(900);
    EXPECT_EQ(g.main().timeUpBanner()->y, 355);
    // The panel's resting height is read while the banner still stands, so the first change of y
    // marks the moment the panel starts to move. The 5000 ms cap ends the loop if it never does.
    const double parked = g.main().failedPanel()->y;
    while (g.main().failedPanel()->y == parked && g.host->now() - up < 5000) g.host->tick();
    // 700 + 1000 + 700 = 2400 ms, the three banner steps run one after the other.
    EXPECT_NEAR(g.host->now() - up, 2400, 100);
    EXPECT_EQ(g.main().timeUpBanner()->y, -900);
    // The replay is the same phase with its full time; until its first second the text shows 0.
    g.tryAgain();
    EXPECT_EQ(g.L().phase(), 1);
    ASSERT_TRUE(g.tickUntil([&] { return g.countdownRunning(); }, 30 * 10));
    EXPECT_EQ(g.L().secondsLeft(), 60);
    EXPECT_EQ(g.timerText(), "0");
    EXPECT_FALSE(g.L().phaseLost());
    EXPECT_EQ(g.meterFrame(), 1);
}

TEST(Countdown, TimeUpWhileKissingStopsTheKissAndTheMeterKeepsItsFrame) {
    LevelGame g(1);
    g.toPlay();
    g.waitUntil([&] { return g.L().secondsLeft() <= 2; });
    g.host->random.script(0.0);
    ASSERT_TRUE(g.playUntil([&] { return g.L().secondsLeft() <= 0; }, 30 * 10, true, false));
    const int frame = g.meterFrame();
    const double score = g.main().kissScore();
    // A kiss still running would add one point a tick, so ten ticks would show as 10 more.
    g.host->tick(10);
    EXPECT_EQ(g.meterFrame(), frame);
    EXPECT_EQ(g.main().kissScore(), score);
    EXPECT_EQ(g.couple().currentFrame(), 2);  // kissing pose until the next phase start
    g.release();
    EXPECT_EQ(g.couple().currentFrame(), 2);
    // The try press wires the release again, so its own release brings the couple back to rest.
    g.tryAgain();
    EXPECT_EQ(g.couple().currentFrame(), 1);
}

TEST(Countdown, FillingTheMeterWithOneSecondLeftStopsTheCountdownThere) {
    LevelGame g(1);
    g.toPlay();
    g.fillAlmost();
    // The wait must end on exactly 1, as the press below has to fill the meter before that last
    // second runs out.
    g.waitUntil([&] { return g.L().secondsLeft() == 1; });
    g.pressCouple();
    g.release();
    // Five seconds is far more than the one left, so a countdown still running would have reached
    // 0.
    g.host->advance(5000);
    EXPECT_EQ(g.L().secondsLeft(), 1);
    EXPECT_EQ(g.timerText(), "1");
    EXPECT_NE(g.main().timeUpBanner()->y, 355);
}

// Both ways of holding the game run through the same steps and differ in whether the total-time
// clock goes on. Each case gets a fresh game, so the first hold cannot affect the second.
TEST(Countdown, PauseHoldsTheCountdownAndTheClockDeactivationOnlyTheCountdown) {
    struct Case {
        const char* what;
        bool pause;
        bool clockCounts;
    };
    for (Case c : {Case{"paused", true, false}, Case{"deactivated", false, true}}) {
        LevelGame g(1);
        g.toPlay();
        g.host->advance(2000);
        const double left = g.L().secondsLeft();
        const int clock = g.main().totalSeconds();
        if (c.pause) g.host->tap(*g.child("pause_mc"));
        else g.host->deactivate();
        g.host->advance(5000);
        EXPECT_EQ(g.L().secondsLeft(), left) << c.what;
        // The clock's seconds need not line up with the start of the 5000 ms, so 4 is the least
        // that must have been counted.
        if (c.clockCounts) EXPECT_GE(g.main().totalSeconds(), clock + 4) << c.what;
        else EXPECT_EQ(g.main().totalSeconds(), clock) << c.what;
        if (c.pause) g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
        else g.host->activate();
        const double resumed = g.host->now();
        ASSERT_TRUE(g.tickUntil([&] { return g.L().secondsLeft() != left; }, 60)) << c.what;
        // The part of a second already run before the hold is kept: the next step comes in under
        // 1000 ms, not after a full new second.
        EXPECT_LT(g.host->now() - resumed, 1000) << c.what;
        EXPECT_EQ(g.L().secondsLeft(), left - 1) << c.what;
    }
}

TEST(Countdown, TheTotalTimeClockCountsEverySecondOfPlayAcrossPhases) {
    LevelGame g(1);
    const int before = g.main().totalSeconds();
    g.toPlay();
    g.host->advance(10000);
    EXPECT_NEAR(g.main().totalSeconds() - before, 10 + 0, 1);
    ASSERT_TRUE(g.winPhase());
    const int atWin = g.main().totalSeconds();
    g.host->advance(5000);  // the panel: the clock stands
    EXPECT_EQ(g.main().totalSeconds(), atWin);
    g.nextPhase();
    g.toPlay();
    g.host->advance(3000);
    // Measured from the total at the win, so a clock that began again at 0 would fail. The 3000 ms
    // may start partway through a second, hence 2 and not 3.
    EXPECT_GE(g.main().totalSeconds(), atWin + 2);
}
