// Steps that come late: cues ending after a phase or the level is over, the home dialog
// answered after the phase ended, a phase start while paused.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

void waitCue(LevelGame& g) {
    for (int i = 0; i < 1000 && g.child("indicator_mc")->x == 1477.5; ++i) g.playTick(false, false);
}

eng::PointerEvent pressOn(eng::Clip& c) { return {eng::PointerKind::Press, {}, &c, &c}; }

}  // namespace

TEST(LateSteps, ACueEndingAfterTheLastPhaseIsWonTurnsNobody) {
    LevelGame g(1, 6);
    g.toPlay();
    for (int phase = 1; phase < 3; ++phase) {
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
    }
    g.fillAlmost();
    waitCue(g);
    ASSERT_NE(g.child("indicator_mc")->x, 1477.5);
    ASSERT_FALSE(g.L().caughtVar);
    g.pressCouple();  // the last kiss tick, while the cue still plays
    g.release();
    g.host->advance(2000);
    EXPECT_EQ(g.L().levels, 4);
    EXPECT_EQ(g.child("indicator_mc")->x, 1477.5);  // it ended and parked
    EXPECT_FALSE(g.L().caughtVar);
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(g.watcher(w).currentFrame(), 1) << w;
    EXPECT_EQ(g.L().setId3, 0);
    EXPECT_EQ(g.main().rate[1] > 1, true);
}

TEST(LateSteps, ACueEndingDuringThePhasePanelTurnsItsWatcherAndTheOrderWrapsAtItsLength) {
    LevelGame g(1, 6);
    g.toPlay();
    g.fillAlmost();
    waitCue(g);
    g.pressCouple();  // wins phase 1 while watcher 1's cue plays
    g.release();
    g.host->advance(2000);
    EXPECT_EQ(g.L().levels, 2);
    EXPECT_EQ(g.watcher(1).currentFrame(), 2);  // he looks while the panel shows
    EXPECT_EQ(g.L().ranCnt, 0);                 // phase 1's order has one watcher
    g.nextPhase();
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_FALSE(g.L().caughtVar);
}

TEST(LateSteps, ACueOfALevelThatWasLeftNeverReachesTheNextLevel) {
    LevelGame g(1);
    g.toPlay();
    waitCue(g);
    g.host->tap(*g.child("home_mc"));
    g.host->advance(1000);
    g.host->tap(*g.child("home_p.yes_btn"));
    g.host->advance(400);
    ASSERT_EQ(g.main().currentLabel(), "start");
    g.open(1);
    g.host->advance(2000);
    EXPECT_FALSE(g.L().caughtVar);
    EXPECT_EQ(g.L().valustor, 0);
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_EQ(g.L().levels, 1);
}

TEST(LateSteps, HomeAnsweredNoAfterThePhaseEndedStartsNoCountdown) {
    // Level 8's arrival leaves the kiss running after the release: the meter can fill while
    // the home dialog is open.
    LevelGame g(8, 1);
    g.toPlay();
    while (g.L().loaderFrame < 94) g.playTick();
    g.release();
    for (int i = 0; i < 3000 && g.L().bird_mc()->currentFrame() < 55; ++i) g.playTick(false, false);
    for (int i = 0; i < 300 && g.L().bird_mc()->currentFrame() < 68; ++i) {
        if (g.lookingWatcher()) g.playTick(false, false);
        else if (!g.held) g.pressCouple();
        else g.host->tick();
    }
    ASSERT_EQ(g.couple().currentFrame(), 5);
    g.release();
    g.host->tap(*g.child("home_mc"));
    ASSERT_FALSE(g.countdownRunning());
    for (int i = 0; i < 600 && g.L().levels == 1; ++i) g.host->tick();
    ASSERT_EQ(g.L().levels, 2) << "the meter filled under the dialog";
    g.host->advance(1000);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_FALSE(g.countdownRunning());
    const double left = g.L().timerCnt;
    g.host->advance(5000);
    EXPECT_EQ(g.L().timerCnt, left);
}

TEST(LateSteps, ASecondHomePressKeepsTheCountdownToRestart) {
    LevelGame g(1);
    g.toPlay();
    g.host->advance(1500);
    g.host->tap(*g.child("home_mc"));
    // The shield covers the home button now; a second press reaches the level another way.
    auto e = pressOn(*g.child("home_mc"));
    g.L().homefun(e);
    g.host->advance(1000);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_TRUE(g.countdownRunning());
    const double left = g.L().timerCnt;
    g.host->advance(3000);
    EXPECT_EQ(g.L().timerCnt, left - 3);
}

TEST(LateSteps, AReplayStartsUnpausedWithTheMusicAsTheMuteSwitchSays) {
    for (bool muted : {false, true}) {
        LevelGame g(1);
        g.toPlay();
        if (muted) g.host->tap(*g.child("mute_mc"));
        while (!g.L().caughtVar) g.playTick(false);
        for (int i = 0; i < 3; ++i) {
            g.pressCouple();
            g.release();
        }
        ASSERT_TRUE(g.L().endVar);
        // Paused while the phase fails: the failed panel still comes.
        auto e = pressOn(*g.child("pause_mc"));
        g.L().pauseEnableFun(e);
        ASSERT_TRUE(g.L().pauseVar);
        g.host->advance(2100);
        EXPECT_TRUE(g.failedPanelIn());
        g.tryAgain();
        EXPECT_FALSE(g.L().pauseVar) << muted;
        EXPECT_FALSE(g.child("pauseBg_mc")->visible) << muted;
        EXPECT_EQ(g.host->sound.playingCount("bgSound"), muted ? 0 : 1) << muted;
        g.toPlay();
        g.host->advance(1100);
        EXPECT_LT(g.L().timerCnt, 60) << "the replay's countdown counts";
    }
}
