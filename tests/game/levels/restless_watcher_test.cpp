// Level 10's fourth watcher: always on the move from the tween-in, hidden until phase 4, frozen in
// his looking pose by his cue's end whatever he is doing, and set moving again by a tap.
#include <cmath>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Until the cue of watcher 4 has ended; returns false if it never did.
bool untilFrozen(LevelGame& g) {
    // The 2000 ticks bound the wait, so a cue that never ends fails the test instead of hanging
    // it. If someone already looks on entry no tick is run, and the check of lastTurned() turns
    // down a look that belongs to another watcher.
    for (int i = 0; i < 2000 && !g.L().watcherLooking(); ++i) g.host->tick();
    return g.L().watcherLooking() && g.L().lastTurned() == 4;
}

}  // namespace

TEST(RestlessWatcher, InPhasesOneToThreeTheFourthWatcherMovesUnseenAndIsNeverCued) {
    LevelGame g(10, 5);
    for (int phase = 1; phase <= 3; ++phase) {
        eng::Clip& w4 = g.watcher(4);
        EXPECT_EQ(w4.currentFrame(), 1) << phase;
        EXPECT_FALSE(w4.visible) << phase;
        // The tween-in's second step, when the kiss meter is in, sets him going from frame 2.
        while (w4.currentFrame() == 1 && g.sincePhaseStart() < 3000) g.host->tick();
        // The loop above ends when he leaves frame 1 or when 3000 ms have gone by, so a watcher
        // who never starts fails here. A tick is about 33 ms, so 70 ms allows for two.
        EXPECT_NEAR(g.sincePhaseStart(), 1100, 70) << phase;
        EXPECT_LE(w4.currentFrame(), 3) << phase << ": from frame 2, with this tick's step";
        EXPECT_FALSE(w4.visible) << phase;
        g.toPlay();
        for (int v : g.L().cueOrder()) EXPECT_NE(v, 4) << phase;
        ASSERT_TRUE(g.winPhase()) << phase;
        EXPECT_NE(g.L().lastTurned(), 4);
        g.nextPhase();
    }
}

TEST(RestlessWatcher, Phase4SetsHimMovingAtOnceAndAgainFromTheTweenIn) {
    LevelGame g(10, 5);
    g.reachPhase(3);
    ASSERT_TRUE(g.winPhase());
    ASSERT_TRUE(g.tickUntil([&] { return g.panelIn(); }, 30 * 5));
    g.host->tap(*g.child("level_pan.next_btn"));
    // This phase is started by tapping the button itself and not through nextPhase(), so its start
    // is noted by hand for the times read below.
    g.phaseStart = g.host->now();
    eng::Clip& w4 = g.watcher(4);
    EXPECT_TRUE(w4.visible);
    EXPECT_GE(w4.currentFrame(), 2);
    EXPECT_LE(w4.currentFrame(), 4) << "set going by the press on next";
    // His movement runs, then starts over from frame 2 at the tween-in's second step.
    g.host->tick(10);
    EXPECT_GT(w4.currentFrame(), 2);
    int last = w4.currentFrame();
    double restartedAt = 0;
    while (g.sincePhaseStart() < 2000 && restartedAt == 0) {
        g.host->tick();
        const int cur = w4.currentFrame();
        // A restart is a drop in frame, or a step off frame 1, that lands on 2 or 3: from 15 to 2
        // counts, from 2 to 3 is ordinary movement. The first 500 ms are left out so that the
        // start made by the press is not taken for it. If none is seen, restartedAt stays 0 and
        // fails the check below.
        if (g.sincePhaseStart() > 500 && cur >= 2 && cur <= 3 && (last == 1 || last > cur)) restartedAt = g.sincePhaseStart();
        last = w4.currentFrame();
    }
    EXPECT_NEAR(restartedAt, 1100, 70);
}

TEST(RestlessWatcher, HisCueFreezesHimOnFrame20FromAnyFrameAndHoldingTheCoupleIsThenACatch) {
    struct Case {
        const char* what;
        int frame;  // 0: as his clip stands when the cue ends (running on, on its frame 19)
        bool play;
    };
    for (Case c : {Case{"running on", 0, false}, Case{"back at rest", 1, false}, Case{"mid-movement", 6, true}}) {
        LevelGame g(10, 8);
        g.reachPhase(4);
        g.untilCueOf(4);
        eng::Clip& w4 = g.watcher(4);
        // Put where another drawing of his movement could have him.
        if (c.frame && c.play) w4.gotoAndPlay(c.frame);
        else if (c.frame) w4.gotoAndStop(c.frame);
        else EXPECT_EQ(w4.currentFrame(), 19) << c.what;
        // Read before the cue ends, as his freeze moves the cue order on by one. The index wraps
        // at phase 4's four watchers: after 3 comes (3 + 1) % 4 = 0.
        const int at = g.L().nextCue();
        ASSERT_TRUE(untilFrozen(g)) << c.what;
        EXPECT_EQ(w4.currentFrame(), 20) << c.what;
        EXPECT_EQ(g.L().nextCue(), (at + 1) % 4) << c.what;
        EXPECT_TRUE(w4.getChildByName("hit")->pointerLook) << c.what;
        g.host->tick(15);
        EXPECT_EQ(w4.currentFrame(), 20) << c.what << ": stopped there";
        g.pressCouple();
        EXPECT_EQ(g.L().livesLost(), 1) << c.what;
        EXPECT_EQ(g.couple().currentFrame(), 3) << c.what;
    }
}

TEST(RestlessWatcher, ATapSetsHimMovingAgainAndTheNextCueFollowsAfterOneToSixSeconds) {
    for (unsigned long long seed : {3ULL, 4ULL, 9ULL}) {
        LevelGame g(10, seed);
        g.reachPhase(4);
        g.untilCueOf(4);
        ASSERT_TRUE(untilFrozen(g));
        eng::Clip& w4 = g.watcher(4);
        eng::Clip& hit = *w4.getChildByName("hit");
        g.tapWatcher(4);
        const double tapped = g.host->now();
        EXPECT_FALSE(g.L().watcherLooking());
        EXPECT_FALSE(hit.pointerLook);
        EXPECT_EQ(w4.getChildByName("hit"), &hit) << "one and the same target on frames 2 and 20";
        const int f = w4.currentFrame();
        EXPECT_GE(f, 2);
        EXPECT_LE(f, 4) << "set going from frame 2 by the tap";
        g.host->tick(3);
        EXPECT_EQ(w4.currentFrame(), f + 3) << "moving, not resting";
        while (g.L().cueTimer() != 0 && g.host->now() - tapped < 8000) g.host->tick();
        // The loop also gives up after 8000 ms, so a cue that never came shows as a wait above the
        // upper limit.
        const double wait = g.host->now() - tapped;
        EXPECT_GE(wait, 1000) << seed;
        EXPECT_LE(wait, 6050) << seed;
        // std::remainder gives the signed distance to the nearest multiple: a wait of 2033 gives
        // 33 and one of 2990 gives -10. A plain modulo would turn the second into 990 and fail it.
        EXPECT_NEAR(std::remainder(wait, 1000), 0, 70) << seed << ": whole seconds";
    }
}

TEST(RestlessWatcher, PauseLeavesHisMovementRunning) {
    LevelGame g(10, 5);
    g.reachPhase(4);
    g.untilCueOf(4);
    ASSERT_TRUE(untilFrozen(g));
    g.tapWatcher(4);
    g.host->tap(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().paused());
    // Taken once the pause is on, so the five frames that follow are all played while paused, one
    // a tick.
    const int f = g.watcher(4).currentFrame();
    g.host->tick(5);
    EXPECT_EQ(g.watcher(4).currentFrame(), f + 5);
}

TEST(RestlessWatcher, ReplayingPhase4AfterAFailureWhileFrozenSetsHimMovingAtOnce) {
    LevelGame g(10, 5);
    g.reachPhase(4);
    g.untilCueOf(4);
    ASSERT_TRUE(untilFrozen(g));
    // Nobody taps him back, so he looks on through all three presses, and the third loses the
    // phase.
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    ASSERT_TRUE(g.L().phaseLost());
    g.host->advance(1500);
    eng::Clip& w4 = g.watcher(4);
    EXPECT_EQ(w4.currentFrame(), 20) << "he stays frozen behind the failed panel";
    EXPECT_TRUE(w4.getChildByName("hit")->pointerLook);
    g.tryAgain();
    EXPECT_EQ(g.L().phase(), 4);
    EXPECT_TRUE(w4.visible);
    const int f = w4.currentFrame();
    EXPECT_GE(f, 2);
    EXPECT_LE(f, 4) << "set going from frame 2 by the try press";
    EXPECT_FALSE(g.L().watcherLooking());
    g.host->tick(4);
    EXPECT_EQ(w4.currentFrame(), f + 4);
}

TEST(RestlessWatcher, WatchersOneToThreeKeepTheIdleTestOfTheirCuesEnd) {
    for (int w : {1, 2, 3}) {
        LevelGame g(10, 8);
        g.reachPhase(4);
        g.untilCueOf(w);
        eng::Clip& man = g.watcher(w);
        man.gotoAndStop(5);  // not idle when his cue ends
        const int at = g.L().nextCue();
        eng::Clip& cue = *g.child("indicator_mc");
        ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() == cue.totalFrames(); }, 30 * 3)) << w;
        // The wait above stops as soon as the cue is seen on its last frame. One more tick lets
        // the level act on that end; without it the checks that nothing changed could pass merely
        // by being early.
        g.host->tick();
        EXPECT_FALSE(g.L().watcherLooking()) << w;
        EXPECT_EQ(man.currentFrame(), 5) << w;
        EXPECT_EQ(g.L().nextCue(), at) << w << ": the cues stand";
        EXPECT_FALSE(man.getChildByName("hit")->pointerLook) << w;
    }
}
