// Levels 12 and 14: level 12's first watcher takes his end pose when the level is complete, and
// its cue's end takes the cued watcher as the one a tap turns back even when he was not idle;
// level 14 keeps the template's ways.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(EndPose, AtLevelCompleteWatcherOneTakesHisEndPoseWhateverHeIsDoing) {
    struct Case {
        int lev;
        bool cueEndsFirst;  // watcher 1's cue ends in the moment between the full meter and level complete
        int frame;          // watcher 1's frame at level complete
        int lateLooker;     // whom a cue ending after level complete turns: the first of the order, if idle
    };
    // With this seed phase 4's order is 2, 1, 3, 4 in level 12 and 1, 3, 2, 4 in level 14.
    for (Case c : {Case{12, true, 9, 0}, Case{12, false, 9, 2}, Case{14, true, 2, 0}, Case{14, false, 1, 1}}) {
        LevelGame g(c.lev, 12);
        ASSERT_NO_FATAL_FAILURE(g.reachPhase(4)) << c.lev;
        ASSERT_NO_FATAL_FAILURE(g.fillAlmost()) << c.lev;
        ASSERT_NO_FATAL_FAILURE(g.untilCueOf(1)) << c.lev;
        ASSERT_EQ(g.L().cueOrder()[0], c.lev == 12 ? 2 : 1) << c.lev;
        eng::Clip& cue = *g.child("indicator_mc");
        const int end = cue.totalFrames();
        ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() >= (c.cueEndsFirst ? end - 1 : 4); }, 60)) << c.lev;
        g.pressCouple();
        g.release();
        ASSERT_EQ(g.meterFrame(), 100);
        bool looked = false;
        ASSERT_TRUE(g.tickUntil(
            [&] {
                looked = looked || (g.L().watcherLooking() && g.watcher(1).currentFrame() == 2);
                return g.L().phase() != 4;
            },
            30))
            << c.lev;
        EXPECT_EQ(looked, c.cueEndsFirst) << c.lev;
        const double done = g.host->now();
        EXPECT_EQ(g.watcher(1).currentFrame(), c.frame) << c.lev << " at level complete";
        EXPECT_FALSE(g.L().watcherLooking()) << c.lev << " at level complete";
        // Through the panel and the couple's drop, watcher 1 keeps his frame unless the late cue
        // end turns him.
        ASSERT_TRUE(g.tickUntil(
            [&] {
                const int f = g.watcher(1).currentFrame();
                EXPECT_TRUE(f == c.frame || (c.lateLooker == 1 && f == 2)) << c.lev << " at " << g.host->now() - done << " ms";
                return g.couple().y == 1200;
            },
            30 * 6))
            << c.lev;
        EXPECT_TRUE(g.watcher(1).visible);
        EXPECT_EQ(cue.x, 1477.5);
        EXPECT_EQ(g.L().watcherLooking(), c.lateLooker != 0) << c.lev;
        if (c.lateLooker) {
            EXPECT_EQ(g.L().lastTurned(), c.lateLooker) << c.lev;
            EXPECT_EQ(g.watcher(c.lateLooker).currentFrame(), 2) << c.lev;
        }
        EXPECT_EQ(g.watcher(1).currentFrame(), c.lateLooker == 1 ? 2 : c.frame) << c.lev;
    }
}

TEST(EndPose, ACueEndingOnABusyWatcherMakesHimTheOneATapTurnsBack) {
    struct Case {
        int lev;
        bool busyOneTurnsBack;
    };
    for (Case c : {Case{12, true}, Case{14, false}}) {
        LevelGame g(c.lev, 7);
        g.reachPhase(2);
        const int first = g.L().cueOrder()[0], second = g.L().cueOrder()[1];
        g.untilCueOf(first);
        ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 5)) << c.lev;
        ASSERT_EQ(g.L().lastTurned(), first);
        // The next watcher is not idle when his cue ends (he has some other pose on).
        g.watcher(second).gotoAndStop(2);
        eng::Clip& cue = *g.child("indicator_mc");
        cue.gotoAndPlay(2);
        ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() == cue.totalFrames(); }, 30 * 3)) << c.lev;
        g.host->tick();
        EXPECT_EQ(g.L().nextCue(), 1) << c.lev << ": the cue order stands";
        EXPECT_EQ(g.L().lastTurned(), c.busyOneTurnsBack ? second : first) << c.lev;
        g.tapWatcher(first);
        const int back = c.busyOneTurnsBack ? second : first, still = c.busyOneTurnsBack ? first : second;
        EXPECT_EQ(g.watcher(back).currentFrame(), 1) << c.lev;
        EXPECT_FALSE(g.watcher(back).getChildByName("hit")->pointerLook) << c.lev;
        EXPECT_EQ(g.watcher(still).currentFrame(), 2) << c.lev;
        EXPECT_FALSE(g.L().watcherLooking());
    }
}
