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

TEST(LateSteps, ACueEndingAfterTheLastPhaseIsWonTurnsTheFirstWatcherOfThatPhasesOrder) {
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
    ASSERT_FALSE(g.L().watcherLooking());
    const std::vector<int> order = g.L().cueOrder();
    ASSERT_EQ(order.size(), 3u);
    ASSERT_NE(order[static_cast<std::size_t>(g.L().nextCue())], order[0]) << "the cue is another watcher's";
    g.pressCouple();  // the last kiss tick, while the cue still plays
    g.release();
    g.host->advance(2000);
    EXPECT_EQ(g.L().phase(), 4);
    EXPECT_TRUE(g.main().completePanel()->y < 720) << "the level-complete panel shows";
    EXPECT_EQ(g.child("indicator_mc")->x, 1477.5);  // it ended and parked
    // The count went back to 0 when the phase was won: the first of the order turns.
    EXPECT_TRUE(g.L().watcherLooking());
    EXPECT_EQ(g.L().lastTurned(), order[0]);
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(g.watcher(w).currentFrame(), w == order[0] ? 2 : 1) << w;
    EXPECT_EQ(g.L().nextCue(), 1);
    EXPECT_EQ(g.L().cueTimer(), 0);
    EXPECT_GT(g.main().ratings()[1], 1);
}

TEST(LateSteps, ACueEndingDuringThePhasePanelTurnsItsWatcherAndTheOrderWrapsAtItsLength) {
    LevelGame g(1, 6);
    g.toPlay();
    g.fillAlmost();
    waitCue(g);
    g.pressCouple();  // wins phase 1 while watcher 1's cue plays
    g.release();
    g.host->advance(2000);
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_EQ(g.watcher(1).currentFrame(), 2);  // he looks while the panel shows
    EXPECT_EQ(g.L().nextCue(), 0);                 // phase 1's order has one watcher
    g.nextPhase();
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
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
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_EQ(g.L().lastTurned(), 0);
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_EQ(g.L().phase(), 1);
}

TEST(LateSteps, HomeAnsweredNoAfterThePhaseWasWonStartsNoCountdownAndThePanelWaitsForTheAnswer) {
    // Home pressed in the moment between the full meter and the phase won: the dialog is open
    // when the phase panel comes in, under it.
    LevelGame g(1);
    g.toPlay();
    g.fillAlmost();
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.meterFrame(), 100);
    g.host->tap(*g.child("home_mc"));
    ASSERT_TRUE(g.L().homeDialogOpen());
    ASSERT_EQ(g.L().phase(), 1) << "home came before the phase was won";
    ASSERT_FALSE(g.countdownRunning());
    ASSERT_TRUE(g.tickUntil([&] { return g.panelIn() && g.panel().y == facts::kPanelShown.y; }, 30 * 5));
    EXPECT_EQ(g.L().phase(), 2);
    const double left = g.L().secondsLeft();
    // The dialog covers the panel's next button: it waits for the answer.
    g.host->tap(*g.child("level_pan.next_btn"));
    g.host->advance(1000);
    EXPECT_TRUE(g.panelIn());
    EXPECT_EQ(g.L().secondsLeft(), left);
    EXPECT_EQ(g.child("home_p")->y, facts::kHomeDialogShown.y);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_FALSE(g.countdownRunning());
    g.host->advance(5000);
    EXPECT_EQ(g.L().secondsLeft(), left);
    // Answered, the panel leads on to phase 2.
    g.nextPhase();
    g.toPlay();
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_EQ(g.L().secondsLeft(), 70);
    g.host->advance(2000);
    EXPECT_EQ(g.L().secondsLeft(), 68);
}

TEST(LateSteps, ASecondHomePressKeepsTheCountdownToRestart) {
    LevelGame g(1);
    g.toPlay();
    g.host->advance(1500);
    g.host->tap(*g.child("home_mc"));
    // The shield covers the home button now; a second press reaches the level another way.
    auto e = pressOn(*g.child("home_mc"));
    g.L().onHome(e);
    g.host->advance(1000);
    g.host->tap(*g.child("home_p.no_btn"));
    EXPECT_TRUE(g.countdownRunning());
    const double left = g.L().secondsLeft();
    g.host->advance(3000);
    EXPECT_EQ(g.L().secondsLeft(), left - 3);
}

TEST(LateSteps, AReplayStartsUnpausedWithTheMusicAsTheMuteSwitchSays) {
    for (bool muted : {false, true}) {
        LevelGame g(1);
        g.toPlay();
        if (muted) g.host->tap(*g.child("mute_mc"));
        ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 20));
        for (int i = 0; i < 3; ++i) {
            g.pressCouple();
            g.release();
        }
        ASSERT_TRUE(g.L().phaseLost());
        // Paused while the phase fails: the failed panel still comes.
        auto e = pressOn(*g.child("pause_mc"));
        g.L().onPause(e);
        ASSERT_TRUE(g.L().paused());
        g.host->advance(2100);
        EXPECT_TRUE(g.failedPanelIn());
        g.tryAgain();
        EXPECT_FALSE(g.L().paused()) << muted;
        EXPECT_FALSE(g.child("pauseBg_mc")->visible) << muted;
        EXPECT_EQ(g.host->sound.playingCount("bgSound"), muted ? 0 : 1) << muted;
        g.toPlay();
        g.host->advance(1100);
        EXPECT_LT(g.L().secondsLeft(), 60) << "the replay's countdown counts";
    }
}
