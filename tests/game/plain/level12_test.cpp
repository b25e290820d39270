// Levels 12 and 14: level 12's first watcher takes his end pose when the level is complete, and
// its cue's end takes the cued watcher as the one a tap turns back even when he was not idle;
// level 14 keeps the template's ways. Also each plain level's try frame.
#include "plain_fixture.hpp"

using plaintest::PlainGame;

TEST(Level12, AtLevelCompleteWatcherOneTakesHisEndPoseWhateverHeIsDoing) {
    struct Case {
        int lev;
        bool cueEndsFirst;  // the cue ends in the moment between the full meter and level complete
        int frame;          // watcher 1's frame through the panel and the couple's drop
    };
    for (Case c : {Case{12, true, 9}, Case{12, false, 9}, Case{14, true, 2}, Case{14, false, 1}}) {
        PlainGame g(c.lev, 12);
        g.reachPhase(4);
        const double inc = g.L().row()->loadInc;
        while (g.L().loaderFrame + inc < 99.5 - 1e-9) g.playTick();
        if (g.held) g.release();
        g.untilCueOf(1);
        eng::Clip& cue = *g.child("indicator_mc");
        const int end = cue.totalFrames();
        while (cue.currentFrame() < (c.cueEndsFirst ? end - 1 : 4)) g.host->tick();
        g.pressCouple();
        g.release();
        ASSERT_EQ(g.meterFrame(), 100);
        bool looked = false;
        while (g.L().levels == 4) {
            g.host->tick();
            looked = looked || (g.L().caughtVar && g.watcher(1).currentFrame() == 2);
        }
        EXPECT_EQ(looked, c.cueEndsFirst) << c.lev;
        const double done = g.host->now();
        EXPECT_EQ(g.watcher(1).currentFrame(), c.frame) << c.lev << " at level complete";
        // A cue still running ends on a finished level and turns nobody.
        while (g.couple().y != 1200 && g.host->now() - done < 6000) {
            g.host->tick();
            ASSERT_EQ(g.watcher(1).currentFrame(), c.frame) << c.lev << " at " << g.host->now() - done << " ms";
        }
        EXPECT_TRUE(g.watcher(1).visible);
        EXPECT_EQ(cue.x, 1477.5);
        EXPECT_FALSE(g.L().caughtVar);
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
        while (!g.L().caughtVar) g.host->tick();
        ASSERT_EQ(g.L().valustor, first);
        // The next watcher is not idle when his cue ends (he has some other pose on).
        g.watcher(second).gotoAndStop(2);
        eng::Clip& cue = *g.child("indicator_mc");
        cue.gotoAndPlay(2);
        while (cue.currentFrame() != cue.totalFrames()) g.host->tick();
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
    struct Case {
        int lev;
        int tryFrame;
    };
    for (Case c : {Case{2, 4}, Case{3, 4}, Case{4, 4}, Case{5, 4}, Case{7, 4}, Case{10, 10}, Case{11, 13},
                   Case{12, 20}, Case{13, 12}, Case{14, 10}}) {
        PlainGame g(c.lev, 3);
        EXPECT_EQ(g.L().symbol()->frameOfLabel("try"), c.tryFrame) << c.lev;
        EXPECT_EQ(g.L().symbol()->frameOfLabel("play"), 1) << c.lev;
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
