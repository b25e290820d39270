// Watch cues: their order, spots, the idle test, and the wait before the next cue.
#include <algorithm>
#include <set>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Waits for the next watcher to look; 0 when none does within the time.
int nextLook(LevelGame& g, double ms = 20000) {
    const double until = g.host->now() + ms;
    while (g.host->now() < until) {
        g.host->tick();
        if (int w = g.lookingWatcher()) return w;
    }
    return 0;
}

}  // namespace

TEST(WatchCues, EachCuePlaysAtItsWatchersSpotAndVisitsEveryWatcherOncePerRound) {
    for (int lev : {1, 6}) {
        LevelGame g(lev, 11);
        const int phase = lev == 1 ? 3 : 4;
        g.reachPhase(phase);
        const std::vector<int> order = g.L().cueOrder();
        ASSERT_EQ(static_cast<int>(order.size()), phase);
        std::vector<int> seen;
        for (int i = 0; i < 2 * phase; ++i) {
            // The cue stands at the spot of the watcher it is played for.
            ASSERT_TRUE(g.tickUntil([&] { return g.child("indicator_mc")->x != 1477.5; }, 30 * 15)) << i;
            const int expected = order[static_cast<std::size_t>(i % phase)];
            const eng::Point spot = facts::cueSpot(lev, expected);
            EXPECT_EQ(g.child("indicator_mc")->x, spot.x);
            EXPECT_EQ(g.child("indicator_mc")->y, spot.y);
            const int w = nextLook(g);
            ASSERT_NE(w, 0);
            seen.push_back(w);
            EXPECT_EQ(g.child("indicator_mc")->x, 1477.5);  // parked again
            g.tapWatcher(w);
            EXPECT_EQ(g.watcher(w).currentFrame(), 1);
            EXPECT_FALSE(g.L().watcherLooking());
        }
        std::vector<int> twice = order;
        twice.insert(twice.end(), order.begin(), order.end());
        EXPECT_EQ(seen, twice) << "level " << lev;
    }
}

TEST(WatchCues, TheNextCueWaitsTheRowsDelayAfterATap) {
    // random 0 gives the least delay, 0.999 the greatest: cueWait and cueWait + cueSpread.
    struct Case {
        int lev, phase;
        double random;
        double seconds;
    };
    for (Case c : {Case{1, 1, 0.0, 9}, Case{1, 1, 0.999, 12}, Case{1, 2, 0.0, 5}, Case{1, 2, 0.999, 9},
                   Case{1, 3, 0.0, 3}, Case{1, 3, 0.999, 8}, Case{6, 4, 0.0, 1}, Case{6, 4, 0.999, 6},
                   Case{1, 1, 0.5, 11}}) {
        LevelGame g(c.lev, 3);
        g.reachPhase(c.phase);
        const int w = nextLook(g);
        ASSERT_NE(w, 0);
        g.host->random.script(c.random);
        g.tapWatcher(w);
        const double tapped = g.host->now();
        while (g.child("indicator_mc")->x == 1477.5 && g.host->now() - tapped < 20000) g.host->tick();
        EXPECT_NEAR(g.host->now() - tapped, c.seconds * 1000, 2 * g.host->runtime().frameMs())
            << "level " << c.lev << " phase " << c.phase << " random " << c.random;
    }
}

TEST(WatchCues, ACueEndingOnALookingWatcherIsDroppedAndTheCuesWaitForATap) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_EQ(nextLook(g), 1);
    // Three kisses while he looks fail the phase; he is still armed when the replay starts.
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    ASSERT_TRUE(g.L().phaseLost());
    g.tryAgain();
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_TRUE(g.watcher(1).getChildByName("hit")->pointerLook);
    // During the replay's first cue, a tap on that stale hit starts the next wait early.
    ASSERT_TRUE(g.tickUntil([&] { return g.child("indicator_mc")->x != 1477.5; }, 30 * 10));
    g.host->random.script(0.0);  // 9 s
    g.tapWatcher(1);
    ASSERT_EQ(nextLook(g, 3000), 1);
    // The next cue comes while he still looks: it ends on his looking frame and turns nobody.
    g.host->advance(9000);
    EXPECT_EQ(g.L().nextCue(), 0);
    EXPECT_TRUE(g.L().watcherLooking());
    g.host->advance(15000);
    EXPECT_EQ(g.child("indicator_mc")->x, 1477.5);
    EXPECT_EQ(g.watcher(1).currentFrame(), 2);
    // Only a tap starts the cues again.
    g.host->random.script(0.0);
    g.tapWatcher(1);
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_EQ(nextLook(g, 11000), 1);
}

TEST(WatchCues, ATapOnAStaleHitTurnsBackTheWatcherWhoTurnedLast) {
    LevelGame g(1, 2);
    g.toPlay();
    g.fillAlmost();
    ASSERT_EQ(nextLook(g), 1);
    g.pressCouple();  // wins phase 1 while watcher 1 looks: his hit stays armed
    g.release();
    ASSERT_TRUE(g.tickUntil([&] { return g.panelIn(); }, 30 * 5));
    g.host->random.script({0.9, 0.0});  // phase 2's order: watcher 2, then 1
    g.nextPhase();
    g.toPlay();
    ASSERT_EQ(g.L().cueOrder(), (std::vector<int>{2, 1}));
    ASSERT_TRUE(g.watcher(1).getChildByName("hit")->pointerLook);
    ASSERT_EQ(nextLook(g), 2);
    g.tapWatcher(1);  // the stale hit, watcher 1 idle
    EXPECT_EQ(g.watcher(2).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_TRUE(g.watcher(1).getChildByName("hit")->pointerLook);  // still armed
}

TEST(WatchCues, ATapWhileNobodyLooksStillStartsTheWait) {
    LevelGame g(1, 2);
    g.toPlay();
    g.fillAlmost();
    ASSERT_EQ(nextLook(g), 1);
    g.pressCouple();  // wins phase 1 while watcher 1 looks: his hit stays armed
    g.release();
    g.nextPhase();
    g.toPlay();
    // Phase 2's first cue is 2000 ms away. A tap on the stale hit, with nobody looking, turns
    // nobody back but puts the wait for the next cue in its place: 5 s with this draw.
    ASSERT_FALSE(g.L().watcherLooking());
    eng::Clip& hit = *g.watcher(1).getChildByName("hit");
    ASSERT_TRUE(hit.pointerLook);
    ASSERT_EQ(g.watcher(1).currentFrame(), 1);
    g.host->random.script(0.0);
    g.tapWatcher(1);
    const double tapped = g.host->now();
    EXPECT_EQ(g.watcher(1).currentFrame(), 1);
    EXPECT_EQ(g.watcher(2).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_TRUE(hit.pointerLook) << "only a tap that turns someone back disarms";
    ASSERT_TRUE(g.tickUntil([&] { return g.child("indicator_mc")->x != 1477.5; }, 30 * 8));
    EXPECT_NEAR(g.host->now() - tapped, 5000, 2 * g.host->runtime().frameMs());
}

TEST(WatchCues, PausingHoldsTheCueIntervalButNotAPlayingCue) {
    LevelGame g(1);
    g.toPlay();
    // A pause before the first cue's tick: the tick does nothing; the first tick after the
    // resume starts the cue.
    g.host->tap(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().paused());
    g.host->advance(5000);
    EXPECT_EQ(g.child("indicator_mc")->x, 1477.5);
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    ASSERT_FALSE(g.L().paused());
    g.host->advance(2100);
    EXPECT_NE(g.child("indicator_mc")->x, 1477.5);
    // Paused while it plays, the cue still ends and turns its watcher.
    g.host->tap(*g.child("pause_mc"));
    EXPECT_NE(nextLook(g, 3000), 0);
}
