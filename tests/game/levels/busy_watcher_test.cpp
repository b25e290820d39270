// The busy fourth watcher of levels 15 on: set going at every phase start, seen only in phase 4,
// and cued like any watcher, so a cue that finds him still busy turns nobody and ends the cues.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(BusyWatcher, HeIsSetGoingAtEveryPhaseStartButHiddenAndNeverCuedBeforePhase4) {
    LevelGame g(17, 11);
    for (int phase = 1; phase <= 4; ++phase) {
        g.host->advance(1150 - g.sincePhaseStart());
        EXPECT_GT(g.watcher(4).currentFrame(), 1) << "phase " << phase;
        EXPECT_EQ(g.watcher(4).visible, phase == 4) << "phase " << phase;
        const auto& order = g.L().cueOrder();
        EXPECT_EQ(static_cast<int>(order.size()), phase);
        EXPECT_EQ(std::count(order.begin(), order.end(), 4), phase == 4 ? 1 : 0);
        g.toPlay();
        EXPECT_EQ(g.watcher(4).currentFrame(), 1) << "his run is over before the first cue";
        if (phase < 4) {
            ASSERT_TRUE(g.winPhase());
            g.nextPhase();
        }
    }
}

TEST(BusyWatcher, FirstInPhase4HeIsIdleAgainWhenHisCueEndsAndTurns) {
    LevelGame g(15, 12);
    g.reachPhase(3);
    ASSERT_TRUE(g.winPhase());
    g.nextPhaseDescending();
    g.toPlay();
    ASSERT_EQ(g.L().cueOrder().front(), 4);
    EXPECT_EQ(g.untilAnyLooking(), 4);
    EXPECT_TRUE(g.armed(4));
    g.tapWatcher(4);
    EXPECT_EQ(g.watcher(4).currentFrame(), 1);
    EXPECT_EQ(g.looking(), 0);
}

TEST(BusyWatcher, ACueThatFindsHimStillBusyTurnsNobodyAndNoFurtherCueComes) {
    LevelGame g(15, 13);
    g.reachPhase(3);
    ASSERT_TRUE(g.winPhase());
    g.nextPhaseDescending();
    g.toPlay();
    g.untilCueOf(4);
    // As a longer busy run than ours would: he is still busy when his cue ends.
    g.watcher(4).gotoAndPlay(2);
    ASSERT_TRUE(g.tickUntil([&] { return g.cue().x == 1477.5; }, 30 * 5));
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_FALSE(g.armed(4));
    EXPECT_EQ(g.L().nextCue(), 0) << "still on him";
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().cueTimer()));
    // The phase runs on without cues: the meter fills without a catch.
    g.host->advance(15000);
    EXPECT_EQ(g.cue().x, 1477.5) << "no cue has played since";
    ASSERT_TRUE(gametest::stepUntil([&] { return g.L().phase() != 4 || g.L().phaseLost(); }, 30 * 60, [&] {
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }));
    g.release();
    EXPECT_EQ(g.L().phase(), 5);
    EXPECT_EQ(g.L().livesLost(), 0);
}

TEST(BusyWatcher, TheLastPhaseWonLeavesAllFourIdleBeforeTheRatingIsWritten) {
    LevelGame g(19, 14);
    g.reachPhase(4);
    g.fillAlmost();
    const int w = g.untilAnyLooking();
    ASSERT_NE(w, 0);
    g.fillNow();
    const int before = g.main().ratings()[19];
    ASSERT_TRUE(g.tickUntil([&] { return g.main().ratings()[19] != before || g.L().phase() != 4; }, 30));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.watcher(k).currentFrame(), 1) << "watcher " << k;
    EXPECT_GT(g.main().completePanel()->y, 358.35) << "the level-complete panel is only on its way";
    EXPECT_TRUE(g.armed(w)) << "his hit is left armed";
}

TEST(ExtraLife, OnceItMovesItIsDrawnAboveTheWholeLevelForGood) {
    LevelGame g(15, 15);
    g.reachPhase(4);
    eng::Clip* extra = g.child("exlife");
    ASSERT_LT(g.stackIndex(extra), g.stackIndex(g.child("pauseBg_mc"))) << "placed below the overlay";
    ASSERT_NE(g.untilAnyLooking(), 0);
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.L().livesLost(), 1);
    ASSERT_TRUE(extra->visible);
    g.tap(*extra);
    EXPECT_EQ(g.stackIndex(extra), g.topIndex());
    g.host->advance(1100);
    EXPECT_EQ(extra->x, facts::hudSpot("life1").x) << "in the first life's slot";
    EXPECT_EQ(extra->y, facts::hudSpot("life1").y);
    // The next catch takes the extra life instead of a life; it shrinks on top.
    g.pressCouple();
    g.release();
    EXPECT_EQ(g.L().livesLost(), 1);
    EXPECT_EQ(g.stackIndex(extra), g.topIndex());
    ASSERT_TRUE(gametest::stepUntil([&] { return g.L().phaseLost(); }, 3, [&] {
        g.pressCouple();
        g.release();
    }));
    g.tryAgain();
    EXPECT_EQ(g.L().phase(), 4);
    EXPECT_FALSE(extra->visible);
    EXPECT_EQ(g.stackIndex(extra), g.topIndex()) << "still on top in the replay";
}
