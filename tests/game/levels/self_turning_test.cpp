// Level 13: watchers 2 and 4 turn by themselves. Their cue plays their own turn with the watch
// cue left parked, and the turn's end reports to the level, which takes them as looking.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

bool parked(LevelGame& g) {
    eng::Clip* cue = g.child("indicator_mc");
    // Both numbers have an exact binary form, so == holds as long as the cue is put on the spot
    // and not moved there in rounded steps.
    return cue->x == 1477.5 && cue->y == 379;
}

}  // namespace

TEST(SelfTurning, WatchersTwoAndFourTurnByThemselvesOneAndThreeByTheWatchCue) {
    LevelGame g(13, 6);
    for (int phase = 1; phase <= 4; ++phase) {
        g.toPlay();
        for (int k = 0; k < phase; ++k) {
            // The order holds watcher numbers counted from 1, while nextCue() is an index from 0.
            // Each look moves the index on by one, so k takes the test once through the whole
            // order of the phase.
            const int w = g.L().cueOrder()[static_cast<std::size_t>(g.L().nextCue())];
            g.untilCueOf(w);
            eng::Clip& man = g.watcher(w);
            const int at = g.L().nextCue();
            if (facts::level(13).selfTurning[static_cast<std::size_t>(w - 1)]) {
                EXPECT_TRUE(parked(g)) << "phase " << phase << " watcher " << w;
                EXPECT_FALSE(g.child("indicator_mc")->isPlaying()) << "the watch cue takes no part";
                EXPECT_LE(man.currentFrame(), 3) << "his turn from frame 2";
            } else {
                EXPECT_EQ(g.child("indicator_mc")->x, facts::cueSpot(13, w).x);
                EXPECT_EQ(man.currentFrame(), 1);
            }
            ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 5)) << "phase " << phase << " watcher " << w;
            EXPECT_EQ(g.L().lastTurned(), w);
            EXPECT_EQ(man.currentFrame(), g.lookingFrame(w)) << "phase " << phase << " watcher " << w;
            EXPECT_TRUE(man.getChildByName("hit")->pointerLook);
            // The look moves the order on, not the start of the cue, and the index wraps at the
            // phase's number of watchers: in phase 1 (0 + 1) % 1 stays 0, in phase 3 index 2 goes
            // back to 0.
            EXPECT_EQ(g.L().nextCue(), (at + 1) % phase);
            EXPECT_TRUE(parked(g));
            g.host->tick(10);
            EXPECT_EQ(man.currentFrame(), g.lookingFrame(w)) << "he holds his look";
            // Tapped back, he rests on his idle frame.
            g.tapWatcher(w);
            EXPECT_EQ(man.currentFrame(), 1);
            EXPECT_FALSE(g.L().watcherLooking());
            g.host->tick(5);
            EXPECT_EQ(man.currentFrame(), 1);
        }
        if (phase < 4) {
            ASSERT_TRUE(g.winPhase()) << phase;
            g.nextPhase();
        }
    }
}

TEST(SelfTurning, KissingWhileHeTurnsIsNoCatchTheFirstTickAfterHisTurnIs) {
    for (int w = 1; w <= 4; ++w) {
        if (!facts::level(13).selfTurning[static_cast<std::size_t>(w - 1)]) continue;
        LevelGame g(13, 6);
        // Watcher w first takes part in phase w, so this is the earliest phase in which his cue
        // can be awaited.
        g.reachPhase(w);
        g.untilCueOf(w);
        g.pressCouple();
        eng::Clip& man = g.watcher(w);
        const int end = g.lookingFrame(w);
        // The checks run before each tick, so they cover the frames short of his looking frame
        // while the kiss is held. The counter only limits the wait to 90 ticks, three seconds.
        for (int i = 0; man.currentFrame() < end; ++i) {
            ASSERT_LT(i, 30 * 3) << w << ": his turn never ended";
            ASSERT_EQ(g.L().livesLost(), 0) << w << " on frame " << man.currentFrame();
            ASSERT_EQ(g.couple().currentFrame(), 2);
            g.host->tick();
        }
        EXPECT_TRUE(g.L().watcherLooking());
        EXPECT_EQ(g.L().livesLost(), 0) << "the report comes after this tick's kiss step";
        g.host->tick();
        EXPECT_EQ(g.L().livesLost(), 1) << w;
        EXPECT_EQ(g.couple().currentFrame(), 3);
        g.release();
    }
}

TEST(SelfTurning, AfterATapHisNextCuePlaysTheWholeTurnAgain) {
    LevelGame g(13, 6);
    g.reachPhase(2);
    for (int round = 0; round < 2; ++round) {
        g.untilCueOf(2);
        EXPECT_LE(g.watcher(2).currentFrame(), 3) << round;
        int frames = 0;
        ASSERT_TRUE(g.tickUntil(
            [&] {
                ++frames;
                return g.L().watcherLooking();
            },
            30 * 3))
            << round;
        --frames;  // the first test came before any tick
        // From frame 3 at the latest to his looking frame 28 is 25 ticks at one frame a tick, so
        // 24 leaves one to spare. A turn that resumed midway would fall below it.
        EXPECT_GE(frames, 24) << round << ": the whole turn";
        g.tapWatcher(2);
    }
}

TEST(SelfTurning, ATurnEndingAfterThePhaseIsWonActsOnTheFirstWatcherOfThatPhasesOrder) {
    bool sawSelf = false, sawStanding = false;
    // The cue order depends on the seed, so seeds are tried until both orders, watcher 1 first and
    // watcher 2 first, have been seen.
    for (unsigned long long seed = 1; seed < 20 && !(sawSelf && sawStanding); ++seed) {
        LevelGame g(13, seed);
        ASSERT_NO_FATAL_FAILURE(g.reachPhase(2)) << seed;
        ASSERT_NO_FATAL_FAILURE(g.fillAlmost()) << seed;
        ASSERT_NO_FATAL_FAILURE(g.untilCueOf(2)) << seed;
        const int first = g.L().cueOrder()[0];
        if ((first == 2 && sawSelf) || (first == 1 && sawStanding)) continue;
        g.pressCouple();
        g.release();
        ASSERT_EQ(g.meterFrame(), 100);
        ASSERT_TRUE(g.tickUntil([&] { return g.L().phase() != 2; }, 30)) << seed;
        // Winning puts the index back to 0 while watcher 2's turn plays on. The end of that turn
        // is then taken for the watcher at index 0, not for the one who turned: with the order 1,
        // 2 it is watcher 2 who reaches frame 28, but watcher 1 who goes to frame 2 and counts as
        // looking.
        ASSERT_EQ(g.L().nextCue(), 0);
        ASSERT_TRUE(g.tickUntil([&] { return g.watcher(2).currentFrame() >= 28; }, 30 * 3)) << seed;
        g.host->tick();
        EXPECT_TRUE(g.L().watcherLooking()) << seed;
        EXPECT_EQ(g.L().lastTurned(), first) << seed;
        if (first == 2) {
            sawSelf = true;
            EXPECT_EQ(g.watcher(2).currentFrame(), 28);
            EXPECT_EQ(g.watcher(1).currentFrame(), 1);
        } else {
            sawStanding = true;
            EXPECT_EQ(g.watcher(1).currentFrame(), 2) << "the idle watcher 1 turns";
        }
        EXPECT_TRUE(g.watcher(first).getChildByName("hit")->pointerLook);
        // The next phase starts with every watcher idle and nobody looking.
        g.nextPhase();
        EXPECT_FALSE(g.L().watcherLooking());
        for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).currentFrame(), 1) << w;
    }
    // Without these two checks, seeds that gave only one of the orders would pass with half of the
    // test left out.
    EXPECT_TRUE(sawSelf);
    EXPECT_TRUE(sawStanding);
}

TEST(SelfTurning, AWatchCueEndingOnAWatcherWhoStillLooksOnlyMakesHimTheOneATapTurnsBack) {
    LevelGame g(13, 6);
    g.reachPhase(3);
    // Watcher 1 or 3, whichever the cue order names first.
    const int w = g.L().cueOrder()[0] == 2 ? g.L().cueOrder()[1] : g.L().cueOrder()[0];
    g.untilCueOf(w);
    const int before = g.L().lastTurned();
    // The check of lastTurned() after the cue proves a change only if someone else was named
    // before it.
    ASSERT_NE(before, w);
    g.watcher(w).gotoAndStop(2);  // he still looks from an earlier turn
    const int at = g.L().nextCue();
    eng::Clip& cue = *g.child("indicator_mc");
    ASSERT_TRUE(g.tickUntil([&] { return cue.currentFrame() == cue.totalFrames(); }, 30 * 3));
    g.host->tick();
    EXPECT_EQ(g.L().lastTurned(), w);
    EXPECT_FALSE(g.L().watcherLooking());
    // A cue that ends without a new look leaves the index alone, so the same watcher stays next in
    // the order.
    EXPECT_EQ(g.L().nextCue(), at);
    EXPECT_FALSE(g.watcher(w).getChildByName("hit")->pointerLook);
}
