// Levels 31 and 33: watchers who walk in from beyond an edge, look where their own cue ends,
// walk on when tapped and, once they have left, let the next cue be scheduled.
#include "late_fixture.hpp"

using latetest::LateGame;

namespace {
// Waits (keeping any looking watcher at bay unless told not to) until a walker is on his way.
eng::Clip* untilWalkerCued(LateGame& g, bool tapLookers = true, int maxTicks = 20000) {
    eng::Clip* before = g.W().manmc.get();
    const bool left = g.W().mymanvar;
    for (int i = 0; i < maxTicks; ++i) {
        eng::Clip* m = g.W().manmc.get();
        if (m && (m != before || (left && !g.W().mymanvar))) return m;
        if (tapLookers) g.playTick(false);
        else g.host->tick();
    }
    return nullptr;
}
// Ticks until the walker stops, turned to look.
bool untilLooking(LateGame& g, int maxTicks = 2000) {
    for (int i = 0; i < maxTicks && !g.L().caughtVar; ++i) g.host->tick();
    return g.L().caughtVar;
}
}  // namespace

TEST(Walkers, Level33sFirstWalkerComesInFromTheRightLooksWhereHisCueEndsAndLeavesAfterTheTap) {
    LateGame g(33, 7);
    g.toPlay();
    eng::Clip* m = untilWalkerCued(g);
    ASSERT_EQ(m, &g.watcher(1)) << "phase 1 cues man1 alone";
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(m->x, 1495) << "put at x 1500, and the walk's first step on the same tick";
    const double y = m->y;
    const double cuedAt = g.host->now();
    // He walks left five units a tick; his cue plays after the walk delay, 5 to 8 s.
    g.host->tick();
    EXPECT_EQ(m->x, 1490);
    while (g.walkerCue(1)->currentFrame() == 1) g.host->tick();
    const double delay = g.host->now() - cuedAt;
    EXPECT_GE(delay, 5000 - 40);
    EXPECT_LE(delay, 8000 + 40);
    EXPECT_FALSE(g.L().caughtVar) << "he walks on while his cue plays";
    ASSERT_TRUE(untilLooking(g));
    EXPECT_EQ(g.L().valustor, 1);
    EXPECT_EQ(m->currentFrame(), 2);
    const double stoppedAt = m->x;
    g.host->tick(5);
    EXPECT_EQ(m->x, stoppedAt) << "a looking walker stands";
    EXPECT_EQ(m->y, y);
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().setId3)) << "no cue while he looks";
    // Tapped, he walks on from that spot the same way; no cue is scheduled while he walks.
    g.tapWatcher(1);
    EXPECT_EQ(m->currentFrame(), 1);
    EXPECT_FALSE(g.L().caughtVar);
    g.host->tick();
    EXPECT_LT(m->x, stoppedAt);
    EXPECT_GE(m->x, stoppedAt - 20);
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().setId3));
    while (m->visible) g.host->tick();
    EXPECT_LT(m->x, 0) << "he leaves beyond the left edge";
    EXPECT_TRUE(g.W().mymanvar);
    const double leftAt = g.host->now();
    const double x = m->x;
    g.host->tick(3);
    EXPECT_EQ(m->x, x) << "a walker who has left stays where he left";
    // Phase 1's next cue: 9 to 12 half-seconds after his exit.
    ASSERT_TRUE(g.host->runtime().timerActive(g.L().setId3));
    while (m->x == x) g.host->tick();
    EXPECT_GE(g.host->now() - leftAt, 4500 - 40);
    EXPECT_LE(g.host->now() - leftAt, 6000 + 40);
    EXPECT_EQ(m->x, 1495) << "his next cue brings him in again";
}

TEST(Walkers, Level31sFirstPhaseCuesOnlyTheStandingWatcherAtHisSpot) {
    LateGame g(31, 5);
    g.toPlay();
    g.waitUntil([&] { return g.child("indicator_mc")->currentFrame() > 1; });
    EXPECT_EQ(g.child("indicator_mc")->x, 157);
    EXPECT_EQ(g.child("indicator_mc")->y, 372);
    ASSERT_TRUE(untilLooking(g));
    EXPECT_EQ(g.L().valustor, 1);
    EXPECT_EQ(g.W().manmc.get(), nullptr) << "no walker in phase 1";
    for (int w = 2; w <= 4; ++w) EXPECT_FALSE(g.watcher(w).visible);
    g.tapWatcher(1);
    const double tappedAt = g.host->now();
    ASSERT_TRUE(g.host->runtime().timerActive(g.L().setId3));
    while (g.host->runtime().timerActive(g.L().setId3)) g.host->tick();
    EXPECT_EQ(g.child("indicator_mc")->x, 157);
    EXPECT_GE(g.host->now() - tappedAt, 9000 - 40);
    EXPECT_LE(g.host->now() - tappedAt, 12000 + 40);
}
