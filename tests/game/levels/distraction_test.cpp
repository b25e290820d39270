// The distraction of levels 1, 6, 8 and 9: its start at 30 seconds left, its arrival or
// spotting, and the tap that sends it away.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Plays without kissing (watchers turned back) until the countdown shows 30.
void toThirtyLeft(LevelGame& g) {
    g.toPlay();
    g.waitUntil([&] { return g.L().timerCnt == 30; });
    ASSERT_EQ(g.L().timerCnt, 30);
}

eng::Clip& bird(LevelGame& g) { return *g.L().bird_mc(); }

// Ticks until the distraction has reached `frame` (or a while has passed).
void untilBirdFrame(LevelGame& g, int frame) {
    for (int i = 0; i < 600 && bird(g).currentFrame() < frame; ++i) g.playTick(false, false);
}

// Ticks while kissing until the distraction has reached `frame`; a watcher who looks is
// turned back between two kiss ticks.
void kissUntilBirdFrame(LevelGame& g, int frame) {
    for (int i = 0; i < 600 && bird(g).currentFrame() < frame; ++i) {
        if (int w = g.lookingWatcher()) {
            g.release();
            g.tapWatcher(w);
        }
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }
}

}  // namespace

TEST(Distraction, LevelOneFliesInPosesTheCoupleAndFliesOff) {
    LevelGame g(1);
    toThirtyLeft(g);
    EXPECT_TRUE(bird(g).isPlaying());
    EXPECT_LE(bird(g).currentFrame(), 4);
    EXPECT_TRUE(bird(g).pointerLook);
    untilBirdFrame(g, 56);
    EXPECT_TRUE(g.L().action_mc()->visible);
    untilBirdFrame(g, 59);
    EXPECT_FALSE(bird(g).isPlaying());
    // The arrival clip's frame 8 poses the couple; 300 ms later the fly-off.
    for (int i = 0; i < 20 && g.couple().currentFrame() != 4; ++i) g.host->tick();
    EXPECT_EQ(g.couple().currentFrame(), 4);
    const double posed = g.host->now();
    while (bird(g).currentFrame() < 61 && g.host->now() - posed < 1000) g.host->tick();
    EXPECT_NEAR(g.host->now() - posed, 300, 40);
    EXPECT_FALSE(g.L().action_mc()->visible);
    EXPECT_FALSE(bird(g).pointerLook);
    untilBirdFrame(g, 87);
    g.host->advance(2900);
    EXPECT_EQ(bird(g).currentFrame(), 87);
    g.host->advance(200);
    EXPECT_EQ(bird(g).currentFrame(), 1);
    // Kissing starts again from the distraction pose.
    g.waitUntil([&] { return !g.L().caughtVar; });
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);
}

TEST(Distraction, ATapSendsItToRestAndHidesTheShield) {
    for (int lev : {1, 8, 9}) {
        LevelGame g(lev);
        toThirtyLeft(g);
        while (!g.birdArmed()) g.host->tick();
        g.host->tap(bird(g));
        EXPECT_EQ(bird(g).currentFrame(), 1) << lev;
        EXPECT_FALSE(bird(g).isPlaying()) << lev;
        EXPECT_FALSE(bird(g).pointerLook) << lev;
        EXPECT_FALSE(g.L().action_mc()->visible) << lev;
        g.host->advance(5000);
        EXPECT_EQ(g.couple().currentFrame(), 1) << lev;
    }
}

TEST(Distraction, LevelOneTapAfterTheArrivalStillFliesOffWhenItsDelayEnds) {
    LevelGame g(1);
    toThirtyLeft(g);
    untilBirdFrame(g, 59);
    while (g.couple().currentFrame() != 4) g.host->tick();
    g.host->tap(bird(g));
    EXPECT_EQ(bird(g).currentFrame(), 1);
    g.host->advance(300);
    EXPECT_GE(bird(g).currentFrame(), 61);
    EXPECT_TRUE(bird(g).isPlaying());
}

TEST(Distraction, AnArrivalWhileKissingLeavesTheKissStepRunning) {
    LevelGame g(8);
    toThirtyLeft(g);
    // Keep kissing through the arrival (no watcher looks in that time with this seed).
    untilBirdFrame(g, 50);
    kissUntilBirdFrame(g, 68);
    EXPECT_EQ(g.couple().currentFrame(), 5);
    g.waitUntil([&] { return !g.L().caughtVar; });
    const double score = g.main().levelScore;
    g.release();
    g.host->tick(10);
    EXPECT_GT(g.main().levelScore, score + 9);  // the meter goes on filling after the release
    // A press on frame 5 starts a proper kiss, whose release ends it.
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);
    g.release();
    const double after = g.main().levelScore;
    g.host->tick(10);
    EXPECT_EQ(g.main().levelScore, after);
}

TEST(Distraction, LevelEightHeartsOutlastTheArrivalAndAPauseStopsOnlyTheMeter) {
    LevelGame g(8);
    auto hearts = [&] {
        int n = 0;
        for (const auto& c : g.main().cont_mc()->children())
            if (c->symbol() && c->symbol()->name == "heart") ++n;
        return n;
    };
    toThirtyLeft(g);
    untilBirdFrame(g, 50);
    kissUntilBirdFrame(g, 68);
    ASSERT_EQ(g.couple().currentFrame(), 5);
    ASSERT_FALSE(g.L().caughtVar);
    g.release();
    g.host->advance(1200);
    EXPECT_GT(hearts(), 0);  // the kiss's heart interval runs on
    g.host->tap(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().pauseVar);
    EXPECT_EQ(g.couple().currentFrame(), 5);  // a pause leaves the pose alone
    const double score = g.main().levelScore;
    const int meter = g.meterFrame();
    g.host->advance(1200);
    EXPECT_EQ(g.main().levelScore, score);  // the meter stops with the pause
    EXPECT_EQ(g.meterFrame(), meter);
    EXPECT_GT(hearts(), 0);  // but hearts still rise
}

TEST(Distraction, LevelNineShowsTheCaughtPoseCostsNoLifeAndKeepsTheShieldThroughTheFlyOff) {
    LevelGame g(9);
    toThirtyLeft(g);
    untilBirdFrame(g, 84);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    EXPECT_EQ(g.L().lifeCnt, 0);
    EXPECT_GE(bird(g).currentFrame(), 86);  // sent off at once
    for (int i = 0; i < 40 && bird(g).currentFrame() < 119; ++i) {
        EXPECT_TRUE(g.L().action_mc()->visible) << bird(g).currentFrame();
        g.host->tick();
    }
    untilBirdFrame(g, 119);
    g.host->tick(2);
    EXPECT_FALSE(g.L().action_mc()->visible);
    EXPECT_EQ(bird(g).currentFrame(), 1);
    g.waitUntil([&] { return !g.L().caughtVar; });
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);  // a kiss from frame 3
}

TEST(Distraction, LevelSixSpotsTheCoupleUnlessTappedAway) {
    LevelGame g(6);
    toThirtyLeft(g);
    EXPECT_EQ(bird(g).currentFrame(), 2);
    EXPECT_FALSE(bird(g).isPlaying());
    // Left alone for 3000 ms: the watch state, the caught pose and the shield.
    const double waiting = g.host->now();
    while (bird(g).currentFrame() == 2 && g.host->now() - waiting < 4000) g.host->tick();
    EXPECT_NEAR(g.host->now() - waiting, 3000, 40);
    EXPECT_EQ(bird(g).currentFrame(), 3);
    EXPECT_TRUE(g.L().caughtVar);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    EXPECT_TRUE(g.L().action_mc()->visible);
    g.host->advance(6050);
    EXPECT_FALSE(g.L().action_mc()->visible);
    EXPECT_EQ(bird(g).currentFrame(), 1);
    EXPECT_FALSE(bird(g).pointerLook);
    // The watch state outlives the distraction: the next kiss is caught at its first tick.
    if (g.L().caughtVar && !g.lookingWatcher()) {
        g.pressCouple();
        EXPECT_EQ(g.L().lifeCnt, 1);
        EXPECT_EQ(g.couple().currentFrame(), 3);
    }
}

TEST(Distraction, LevelSixTapClearsTheWatchStateEvenWithAWatcherLooking) {
    LevelGame g(6, 3);
    g.toPlay();
    // Tap watchers back until 45 s are left, then let the next one look on: he turns before
    // the countdown reaches 30, and no other cue comes while he looks.
    g.waitUntil([&] { return g.L().timerCnt <= 45; });
    while (!(g.L().timerCnt == 30 && bird(g).currentFrame() == 2)) g.host->tick();
    const int w = g.lookingWatcher();
    ASSERT_NE(w, 0);
    ASSERT_EQ(bird(g).currentFrame(), 2);
    g.host->tap(bird(g));
    EXPECT_FALSE(g.L().caughtVar);
    EXPECT_EQ(g.watcher(w).currentFrame(), 2);  // still looking, hit armed
    g.pressCouple();
    EXPECT_EQ(g.L().lifeCnt, 0);  // no catch now
    g.release();
    g.tapWatcher(w);
    EXPECT_EQ(g.watcher(w).currentFrame(), 2);  // the tap turns nobody back
}

TEST(Distraction, PhasesTwoAndFourHaveNone) {
    LevelGame g(6);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    g.nextPhase();
    g.toPlay();
    g.waitUntil([&] { return g.L().timerCnt == 29; });
    EXPECT_EQ(bird(g).currentFrame(), 1);
    EXPECT_FALSE(bird(g).pointerLook);
}

TEST(Distraction, ACountdownHeldAtThirtyStartsItAgainOnEveryTick) {
    for (int lev : {1, 6}) {
        LevelGame g(lev);
        toThirtyLeft(g);
        g.host->tap(*g.child("pause_mc"));
        if (lev == 1) {
            // Each countdown tick sends the flight back to its start.
            int restarts = 0, last = bird(g).currentFrame();
            for (int i = 0; i < 75; ++i) {  // 2.5 s
                g.host->tick();
                if (bird(g).currentFrame() < last) ++restarts;
                last = bird(g).currentFrame();
            }
            EXPECT_EQ(restarts, 2);
            EXPECT_LT(bird(g).currentFrame(), 59);  // it never gets to the couple
            EXPECT_EQ(g.L().timerCnt, 30);
        } else {
            // From its caught frame it is sent back to wait on frame 2.
            g.host->advance(3200);
            ASSERT_EQ(bird(g).currentFrame(), 3);
            g.host->advance(1000);
            EXPECT_EQ(bird(g).currentFrame(), 2);
        }
    }
}

TEST(Distraction, TheFlyOffHidesTheShieldEvenWithTheHomeDialogOpen) {
    LevelGame g(1);
    toThirtyLeft(g);
    untilBirdFrame(g, 59);
    g.host->tap(*g.child("home_mc"));
    ASSERT_TRUE(g.child("home_p")->visible);
    g.host->advance(600);
    EXPECT_GE(bird(g).currentFrame(), 61);
    EXPECT_FALSE(g.L().action_mc()->visible);
    EXPECT_TRUE(g.child("home_p")->visible);
}

TEST(Distraction, LevelSixSpottingAKissIsOneCatch) {
    LevelGame g(6, 2);
    toThirtyLeft(g);
    ASSERT_EQ(bird(g).currentFrame(), 2);
    const int lost = g.L().lifeCnt;
    // Kiss through the wait, turning watchers back between kiss ticks.
    for (int i = 0; i < 200 && bird(g).currentFrame() == 2; ++i) {
        if (int w = g.lookingWatcher()) {
            g.release();
            g.tapWatcher(w);
        }
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }
    ASSERT_EQ(bird(g).currentFrame(), 3);
    EXPECT_TRUE(g.L().caughtVar);
    // The spotting's delay ran before that tick's kiss step, which was the catch.
    EXPECT_EQ(g.L().lifeCnt, lost + 1);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    g.host->tick(10);
    EXPECT_EQ(g.L().lifeCnt, lost + 1);  // one catch only
}
