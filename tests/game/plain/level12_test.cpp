// Levels 12 and 14: level 12's first watcher takes his end pose when the level is complete, and
// its cue's end takes the cued watcher as the one a tap turns back even when he was not idle;
// level 14 keeps the template's ways. Also each plain level's try frame.
#include "plain_fixture.hpp"

using plaintest::PlainGame;

TEST(Level12, AtLevelCompleteWatcherOneTakesHisEndPoseWhateverHeIsDoing) {
    struct Case {
        int lev;
        bool cueEndsFirst;  // watcher 1's cue ends in the moment between the full meter and level complete
        int frame;          // watcher 1's frame at level complete
        int lateLooker;     // whom a cue ending after level complete turns: the first of the order, if idle
    };
    // With this seed phase 4's order is 2, 1, 3, 4 in level 12 and 1, 3, 2, 4 in level 14.
    for (Case c : {Case{12, true, 9, 0}, Case{12, false, 9, 2}, Case{14, true, 2, 0}, Case{14, false, 1, 1}}) {
        PlainGame g(c.lev, 12);
        g.reachPhase(4);
        const double inc = g.L().row()->loadInc;
        ASSERT_TRUE(g.playUntil([&] { return g.L().loaderFrame + inc >= 99.5 - 1e-9; }, 20000)) << c.lev;
        if (g.held) g.release();
        g.untilCueOf(1);
        ASSERT_EQ(g.L().genArray[0], c.lev == 12 ? 2 : 1) << c.lev;
        eng::Clip& cue = *g.child("indicator_mc");
        const int end = cue.totalFrames();
        ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() >= (c.cueEndsFirst ? end - 1 : 4); }, 60)) << c.lev;
        g.pressCouple();
        g.release();
        ASSERT_EQ(g.meterFrame(), 100);
        bool looked = false;
        ASSERT_TRUE(g.tickUntil(
            [&] {
                looked = looked || (g.L().caughtVar && g.watcher(1).currentFrame() == 2);
                return g.L().levels != 4;
            },
            30))
            << c.lev;
        EXPECT_EQ(looked, c.cueEndsFirst) << c.lev;
        const double done = g.host->now();
        EXPECT_EQ(g.watcher(1).currentFrame(), c.frame) << c.lev << " at level complete";
        EXPECT_FALSE(g.L().caughtVar) << c.lev << " at level complete";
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
        EXPECT_EQ(g.L().caughtVar, c.lateLooker != 0) << c.lev;
        if (c.lateLooker) {
            EXPECT_EQ(g.L().valustor, c.lateLooker) << c.lev;
            EXPECT_EQ(g.watcher(c.lateLooker).currentFrame(), 2) << c.lev;
        }
        EXPECT_EQ(g.watcher(1).currentFrame(), c.lateLooker == 1 ? 2 : c.frame) << c.lev;
    }
}

TEST(Level12, ACueEndingOnABusyWatcherMakesHimTheOneATapTurnsBack) {
    struct Case {
        int lev;
        bool busyOneTurnsBack;
    };
    for (Case c : {Case{12, true}, Case{14, false}}) {
        PlainGame g(c.lev, 7);
        g.reachPhase(2);
        const int first = g.L().genArray[0], second = g.L().genArray[1];
        g.untilCueOf(first);
        ASSERT_TRUE(g.tickUntil([&] { return g.L().caughtVar; }, 30 * 5)) << c.lev;
        ASSERT_EQ(g.L().valustor, first);
        // The next watcher is not idle when his cue ends (he has some other pose on).
        g.watcher(second).gotoAndStop(2);
        eng::Clip& cue = *g.child("indicator_mc");
        cue.gotoAndPlay(2);
        ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() == cue.totalFrames(); }, 30 * 3)) << c.lev;
        g.host->tick();
        EXPECT_EQ(g.L().ranCnt, 1) << c.lev << ": the cue order stands";
        EXPECT_EQ(g.L().valustor, c.busyOneTurnsBack ? second : first) << c.lev;
        g.tapWatcher(first);
        const int back = c.busyOneTurnsBack ? second : first, still = c.busyOneTurnsBack ? first : second;
        EXPECT_EQ(g.watcher(back).currentFrame(), 1) << c.lev;
        EXPECT_FALSE(g.watcher(back).getChildByName("hit")->pointerLook) << c.lev;
        EXPECT_EQ(g.watcher(still).currentFrame(), 2) << c.lev;
        EXPECT_FALSE(g.L().caughtVar);
    }
}

TEST(PlainLevels, EachLevelPassesThroughItsOwnTryFrameBackToPlay) {
    // Each level's own try frame is the one its layout labels (LevelTable.TheShippedTable...).
    struct Case {
        int lev;
    };
    for (Case c : {Case{2}, Case{3}, Case{4}, Case{5}, Case{7}, Case{10}, Case{11}, Case{12}, Case{13}, Case{14}}) {
        PlainGame g(c.lev, 3);
        // The next phase and a replay both go by the try frame and come back to play.
        g.toPlay();
        ASSERT_TRUE(g.winPhase()) << c.lev;
        g.nextPhase();
        EXPECT_EQ(g.L().currentLabel(), "play") << c.lev;
        EXPECT_EQ(g.L().ranCnt, 0) << c.lev;
        g.toPlay();
        g.waitUntil([&] { return g.L().caughtVar; });
        for (int i = 0; i < 3; ++i) {
            g.pressCouple();
            g.release();
        }
        g.tryAgain();
        EXPECT_EQ(g.L().currentLabel(), "play") << c.lev;
        EXPECT_EQ(g.L().levels, 2) << c.lev;
        EXPECT_EQ(g.L().lifeCnt, 0) << c.lev;
    }
}
