// The revised template's switches as levels 15 and 16 play them: the watcher reset at a won
// phase and at time up, hits left armed by it and what a tap on them does, the busy fourth
// watcher, and the extra life raised above the level.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(WatcherReset, APhaseWonWhileACuePlaysStopsTheCueWhereItStandsAndNobodyTurns) {
    LevelGame g(15, 3);
    g.toPlay();
    g.fillAlmost();
    g.untilCueOf(1);
    const eng::Point spot = facts::cueSpot(15, 1);
    g.fillNow();
    g.host->advance(2500);
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_EQ(g.cue().currentFrame(), 1);
    EXPECT_EQ(g.cue().x, spot.x) << "stopped on the spot of its watcher, not parked";
    EXPECT_EQ(g.cue().y, spot.y);
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_FALSE(g.armed(1));
}

TEST(WatcherReset, TheMeterFilledWhileAWatcherLooksIsNoCatchAndLeavesHisHitArmed) {
    LevelGame g(15, 4);
    g.toPlay();
    g.fillAlmost();
    g.untilLooking(1);
    g.fillNow();
    EXPECT_EQ(g.L().livesLost(), 0);
    EXPECT_NE(g.couple().currentFrame(), 3);
    EXPECT_EQ(g.watcher(1).currentFrame(), 2) << "he looks until the phase is won";
    g.host->advance(200);
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_TRUE(g.armed(1)) << "the reset disarms no hit";
}

TEST(WatcherReset, TimeUpTurnsTheLookingWatcherBackBeforeTheBannerComesIn) {
    LevelGame g(15, 5);
    g.reachPhase(2);
    g.untilLooking(2);
    ASSERT_TRUE(g.tickUntil([&] { return g.L().phaseLost(); }, 30 * 80));
    EXPECT_EQ(g.L().secondsLeft(), 0);
    EXPECT_EQ(g.watcher(2).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_TRUE(g.armed(2));
    EXPECT_LT(g.main().timeUpBanner()->y, 355) << "the banner is only on its way in";
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().cueTimer()));
    // The banner passes and the failed panel comes as ever.
    g.host->advance(4000);
    EXPECT_TRUE(g.failedPanelIn());
}

TEST(WatcherReset, TheThirdCatchResetsNobodyUntilTheReplayStartsThePhaseAgain) {
    LevelGame g(15, 6);
    g.toPlay();
    g.untilLooking(1);
    for (int i = 0; i < 3 && !g.L().phaseLost(); ++i) {
        g.pressCouple();
        g.release();
    }
    ASSERT_TRUE(g.L().phaseLost());
    g.host->advance(2500);
    EXPECT_TRUE(g.failedPanelIn());
    EXPECT_EQ(g.watcher(1).currentFrame(), 2) << "he keeps looking while the panel is up";
    g.tryAgain();
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_TRUE(g.armed(1)) << "the failed attempt's hit stays armed";
    // The replay sets the busy watcher going again.
    g.host->advance(1200);
    EXPECT_GT(g.watcher(4).currentFrame(), 1);
}

// A hit left armed by a phase won while its watcher looked, pressed in the next phase.
TEST(TappedHit, ALeftArmedHitTurnsTheLookerBackAndIsDisarmedByThatExceptInLevel16) {
    for (int lev : {15, 16}) {
        const bool disarms = lev == 15;
        LevelGame g(lev, 7);
        g.reachPhase(2);
        g.fillAlmost();
        g.untilLooking(1);
        g.fillNow();
        g.nextPhaseDescending();
        g.toPlay();
        ASSERT_EQ(g.L().cueOrder(), (std::vector<int>{3, 2, 1})) << lev;
        ASSERT_TRUE(g.armed(1)) << lev;

        // Pressed while nobody looks: nothing turns or is disarmed, and a cue follows.
        g.tapWatcher(1);
        EXPECT_TRUE(g.armed(1)) << lev;
        EXPECT_EQ(g.looking(), 0) << lev;
        EXPECT_TRUE(g.host->runtime().timerActive(g.L().cueTimer())) << lev;

        g.untilLooking(3);
        g.tapWatcher(1);
        EXPECT_EQ(g.watcher(3).currentFrame(), 1) << lev << ": the one looking turns back";
        EXPECT_FALSE(g.L().watcherLooking()) << lev;
        EXPECT_FALSE(g.armed(3)) << lev;
        EXPECT_EQ(g.armed(1), !disarms) << lev;

        g.untilLooking(2);
        g.tapWatcher(1);
        if (disarms) {
            EXPECT_EQ(g.looking(), 2) << "a disarmed hit does nothing";
        } else {
            EXPECT_EQ(g.looking(), 0) << "level 16's hit turns back each looker it is pressed against";
            EXPECT_EQ(g.watcher(2).currentFrame(), 1);
            EXPECT_TRUE(g.armed(1));
        }
    }
}

// A tap on an armed hit between the filling tick and the phase's end schedules a cue all the
// same; the watcher reset clears it, so no cue plays behind the phase panel.
TEST(WatcherReset, ACueScheduledInTheLast120MsBeforeAWonPhaseNeverPlays) {
    LevelGame g(15, 8);
    g.toPlay();
    g.fillAlmost();
    g.untilLooking(1);
    g.fillNow();
    ASSERT_EQ(g.L().phase(), 1);
    g.tapWatcher(1);
    EXPECT_EQ(g.watcher(1).currentFrame(), 2) << "the watch state is already cleared: nobody turns";
    ASSERT_TRUE(g.host->runtime().timerActive(g.L().cueTimer()));
    g.host->advance(200);
    ASSERT_EQ(g.L().phase(), 2);
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().cueTimer()));
    g.host->advance(20000);
    EXPECT_EQ(g.cue().currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
}
