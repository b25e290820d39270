// The home dialog and the pause toggle.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

int countdownTicks(LevelGame& g, double ms) {
    const double before = g.L().secondsLeft();
    g.host->advance(ms);
    return static_cast<int>(before - g.L().secondsLeft());
}

}  // namespace

TEST(HomeDialog, NoGoesOnFromTheSameSecondsAndTheNextTickComesASecondLater) {
    LevelGame g(1);
    g.toPlay();
    g.host->advance(2500);
    g.host->tap(*g.child("home_mc"));
    const double left = g.L().secondsLeft();
    EXPECT_TRUE(g.L().shield().visible);
    EXPECT_TRUE(g.child("home_p")->visible);
    const int clock = g.main().totalSeconds();
    g.host->advance(4000);
    EXPECT_EQ(g.L().secondsLeft(), left);
    EXPECT_GE(g.main().totalSeconds(), clock + 3);  // the clock counts on while the dialog is open
    EXPECT_EQ(g.child("home_p")->x, facts::kHomeDialogShown.x);
    EXPECT_EQ(g.child("home_p")->y, facts::kHomeDialogShown.y);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_FALSE(g.child("home_p")->visible);
    EXPECT_FALSE(g.L().shield().visible);
    const double no = g.host->now();
    ASSERT_TRUE(g.tickUntil([&] { return g.L().secondsLeft() != left; }, 60));
    EXPECT_NEAR(g.host->now() - no, 1000, 40);
    EXPECT_EQ(countdownTicks(g, 5000), 5);  // one countdown
}

TEST(HomeDialog, OpenedDuringTheChainNoStartsNothingAndTheChainStartsOneCountdown) {
    struct Case {
        const char* what;
        double answerAt;  // ms after the phase start
    };
    // Answered before the chain starts the countdown, and after it (the dialog still open then).
    for (Case c : {Case{"before", 2500}, Case{"after", 4500}}) {
        LevelGame g(1);
        g.host->advance(1500);
        g.host->tap(*g.child("home_mc"));
        ASSERT_TRUE(g.tickUntil([&] { return g.sincePhaseStart() >= c.answerAt; }, 30 * 5)) << c.what;
        // The chain's last step leaves the shield up while the dialog is open.
        EXPECT_TRUE(g.L().shield().visible) << c.what;
        g.host->tap(*g.child("home_p.no_btn"));
        EXPECT_FALSE(g.L().shield().visible) << c.what;
        g.toPlay();
        g.host->advance(500);
        EXPECT_EQ(countdownTicks(g, 6000), 6) << c.what;
    }
}

TEST(HomeDialog, YesLeavesForTheTitleAndTheLevelStartsNothingMore) {
    for (bool duringChain : {true, false}) {
        LevelGame g(1);
        // During the chain: answered at 3.4 s, so that its couple step falls due while leaving.
        if (!duringChain) g.toPlay();
        else g.host->advance(2300);
        g.host->tap(*g.child("home_mc"));
        g.host->advance(1050);
        const int stops = g.host->sound.stopAllCount;
        g.host->tap(*g.child("home_p.yes_btn"));
        EXPECT_GT(g.host->sound.stopAllCount, stops);
        EXPECT_TRUE(g.main().totalClockHeld());
        EXPECT_EQ(g.L().totalClockTimer(), 0);
        EXPECT_FALSE(g.countdownRunning());
        g.host->advance(150);
        // Still on the game page: the chain's late steps must start nothing on the leaving level.
        ASSERT_NE(g.level(), nullptr);
        EXPECT_EQ(g.L().countdownTimer(), 0) << duringChain;
        EXPECT_EQ(g.L().cueTimer(), 0) << duringChain;
        EXPECT_FALSE(g.L().couple().pointerLook);
        g.host->tap(*g.child("home_mc"));  // too late to open the dialog again
        ASSERT_NE(g.level(), nullptr);
        EXPECT_FALSE(g.child("home_p")->visible);
        g.host->advance(100);
        EXPECT_EQ(g.main().currentLabel(), "start");
        EXPECT_EQ(g.level(), nullptr);  // the game page took the level with it
        const int clock = g.main().totalSeconds();
        g.host->advance(5000);
        EXPECT_EQ(g.main().totalSeconds(), clock);
    }
}

TEST(HomeDialog, YesDuringTheTimeUpBannerShowsNoFailedPanel) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.playUntil([&] { return g.L().secondsLeft() <= 0; }, 30 * 70, false, false));
    const double up = g.host->now();
    g.host->tap(*g.child("home_mc"));
    // Yes just before the banner's way out would bring the failed panel in (2.4 s after the time
    // ran out), so that the panel falls due while the level is on its way to the title.
    ASSERT_TRUE(g.tickUntil([&] { return g.host->now() - up >= 2200; }, 30 * 3));
    g.host->tap(*g.child("home_p.yes_btn"));
    const double parked = g.main().failedPanel()->y;
    ASSERT_TRUE(g.tickUntil([&] { return g.host->now() - up >= 2480; }, 30));
    ASSERT_EQ(g.main().currentLabel(), "gamepage1") << "still leaving";
    EXPECT_EQ(g.main().failedPanel()->y, parked);
    g.host->advance(300);
    EXPECT_EQ(g.main().currentLabel(), "start");
}

TEST(Pause, HoldsTheKissTheSoundAndTheClocksUntilResumed) {
    LevelGame g(1);
    g.toPlay();
    g.pressCouple();
    g.host->tick(20);
    g.release();
    g.pressCouple();
    g.host->tick(5);
    const int frame = g.meterFrame();
    const double score = g.main().kissScore();
    // A second finger on the pause button while the first kisses.
    g.host->press(*g.child("pause_mc"));
    EXPECT_TRUE(g.L().paused());
    EXPECT_TRUE(g.child("pauseBg_mc")->visible);
    EXPECT_EQ(g.couple().currentFrame(), 1);
    EXPECT_GT(g.host->sound.stopAllCount, 0);
    g.host->advance(3000);
    EXPECT_EQ(g.meterFrame(), frame);
    EXPECT_EQ(g.main().kissScore(), score);
    g.release();
    // The overlay keeps the couple from being pressed.
    g.host->press(g.couple());
    EXPECT_EQ(g.couple().currentFrame(), 1);
    g.host->release();
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    EXPECT_FALSE(g.L().paused());
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 1);
    EXPECT_EQ(g.host->sound.plays.back().loops, 2147483647);
    // The kiss does not come back by itself.
    g.host->tick(10);
    EXPECT_EQ(g.main().kissScore(), score);
}

TEST(Pause, ResumingWhileMutedStartsNoMusic) {
    LevelGame g(1);
    g.toPlay();
    g.host->tap(*g.child("mute_mc"));
    const int plays = static_cast<int>(g.host->sound.plays.size());
    g.host->tap(*g.child("pause_mc"));
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    EXPECT_EQ(static_cast<int>(g.host->sound.plays.size()), plays);
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 0);
}

TEST(Pause, ADeactivationDuringThePauseStillLeavesOneLoopAfterTheResume) {
    LevelGame g(1);
    g.toPlay();
    g.host->tap(*g.child("pause_mc"));
    g.host->deactivate();
    g.host->activate();
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 1);
}

TEST(HomeDialog, NoDuringTheTimeUpBannerStartsNoCountdownAndTheFailedPanelStillComes) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.playUntil([&] { return g.L().secondsLeft() <= 0; }, 30 * 70, false, false));
    g.host->tap(*g.child("home_mc"));
    g.host->advance(1000);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_FALSE(g.countdownRunning());
    g.host->advance(2500);
    EXPECT_TRUE(g.failedPanelIn());
    EXPECT_EQ(g.L().secondsLeft(), 0);
}
