// The level's phase start and its tween-in chain, as the player sees them.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Each field keeps the milliseconds since the phase start at which its stage was first seen. The
// -1 means not seen yet, so a stage that never comes fails the lower bound below instead of
// passing unnoticed.
struct Seen {
    double loaderIn = -1, livesIn = -1, buttonsIn = -1, coupleShown = -1, countdown = -1, firstSecond = -1, cueStarted = -1;
};

// Latches the first time `now` holds; later calls leave the slot alone, even if the condition goes
// false and true again.
void note(double& slot, bool now, double t) {
    if (slot < 0 && now) slot = t;
}

}  // namespace

TEST(PhaseStart, TheTweenInChainBringsTheDisplayThenTheCoupleThenTheClocks) {
    LevelGame g(1);
    auto& L = g.L();
    Seen s;
    while (g.sincePhaseStart() < 8000) {
        g.host->tick();
        const double t = g.sincePhaseStart();
        // The comparison is exact, so an element counts as in only on the frame its y equals its
        // resting spot, not while it is still approaching.
        note(s.loaderIn, g.child("Loader_Mc")->y == facts::hudSpot("Loader_Mc").y, t);
        note(s.livesIn, g.child("life3")->y == facts::hudSpot("life3").y, t);
        note(s.buttonsIn, g.child("timer_txt")->y == facts::hudSpot("timer_txt").y, t);
        note(s.coupleShown, g.couple().visible, t);
        note(s.countdown, g.countdownRunning(), t);
        note(s.firstSecond, g.timerText() == "59", t);
        note(s.cueStarted, g.child("indicator_mc")->currentFrame() > 1, t);
    }
    const double frame = g.host->runtime().frameMs();
    struct Row {
        const char* what;
        double seen, expected;
    };
    for (const Row& r : {Row{"meter holder in", s.loaderIn, 1100}, Row{"lives in", s.livesIn, 2100},
                         Row{"buttons and timer in", s.buttonsIn, 3100}, Row{"couple shown", s.coupleShown, 3600},
                         Row{"countdown started", s.countdown, 3600}, Row{"first second counted", s.firstSecond, 4600},
                         Row{"first cue", s.cueStarted, 5700}}) {
        // Times are differences of clock readings that are sums of frames: allow for rounding.
        EXPECT_GE(r.seen, r.expected - frame - 1e-6) << r.what;
        // With the bound above, a stage may be seen from one frame early to two frames late, as
        // the loop samples only once per tick.
        EXPECT_LE(r.seen, r.expected + 2 * frame + 1e-6) << r.what;
    }
    EXPECT_EQ(L.phase(), 1);
    EXPECT_EQ(L.cueOrder(), std::vector<int>{1});  // phase 1: watcher 1 alone
    EXPECT_TRUE(g.watcher(1).visible);
    EXPECT_FALSE(g.watcher(2).visible);
    EXPECT_FALSE(g.watcher(3).visible);
    EXPECT_FALSE(g.child("exlife")->visible);
    EXPECT_FALSE(L.shield().visible);
}

TEST(PhaseStart, TheCoupleCanBePressedWhileItStillMovesIn) {
    LevelGame g(1);
    ASSERT_TRUE(g.tickUntil([&] { return g.couple().visible; }, 30 * 10));
    // Guards the test's premise: the couple is visible but has not reached its spot, so the press
    // lands mid-move.
    EXPECT_NE(g.couple().y, g.L().data().coupleSpot.y);
    const double before = g.main().kissScore();
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);
    g.host->tick(5);
    // Five ticks follow the press, yet the score rises by 6: the press has to score as well.
    EXPECT_EQ(g.main().kissScore(), before + 6);
}

TEST(PhaseStart, MutedGameStaysSilentAtEveryPhaseStart) {
    // The unmuted run is the control: it shows that the extra stop comes from muting and not from
    // every phase start.
    for (bool muted : {false, true}) {
        LevelGame g(1);
        g.toPlay();
        if (muted) g.host->tap(*g.child("mute_mc"));
        EXPECT_EQ(g.child("mute_mc")->currentFrame(), muted ? 2 : 1);
        ASSERT_TRUE(g.winPhase());
        // Read after the win, so stops caused by the mute tap or by winning are not counted.
        const int stopsBefore = g.host->sound.stopAllCount;
        g.nextPhase();
        EXPECT_EQ(g.child("mute_mc")->currentFrame(), muted ? 2 : 1) << "muted " << muted;
        // Muted, the phase start silences again; with sound on, the music is left alone.
        EXPECT_EQ(g.host->sound.stopAllCount > stopsBefore, muted) << "muted " << muted;
        EXPECT_TRUE(g.L().started());
        EXPECT_EQ(g.L().phase(), 2);
    }
}

TEST(PhaseStart, PhaseThreeOfLevelOneShowsThreeWatchersAndLeavesTheFourthAsPlaced) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    g.nextPhase();
    g.toPlay();
    EXPECT_TRUE(g.watcher(2).visible);
    EXPECT_FALSE(g.watcher(3).visible);
    ASSERT_TRUE(g.winPhase());
    g.nextPhase();
    g.toPlay();
    for (int w = 1; w <= 3; ++w) EXPECT_TRUE(g.watcher(w).visible) << w;
    EXPECT_FALSE(g.watcher(4).visible);  // as the layout places him
    std::vector<int> order = g.L().cueOrder();
    // The cue order is not fixed here, so a sorted copy is compared: each of the three watchers
    // must appear exactly once, and a 4 would fail it.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
