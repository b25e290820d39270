// The order of a walking level's draws at a phase start: first the walk delays' order (the
// numbers 1 to 4 drawn, then shuffled again), then the cue order of the template's phase start.
#include <functional>
#include <vector>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Brings level 33 to a press that starts a phase, and makes that press.
struct StartCase {
    const char* what;
    std::function<void(LevelGame&)> toThePress;  // until the button is on the screen
    std::function<eng::Clip*(LevelGame&)> button;
};

void winPhase1(LevelGame& g) {
    g.toPlay();
    ASSERT_TRUE(g.winPhase()) << "phase 1 was never won";
    ASSERT_TRUE(g.tickUntil([&] { return g.panelIn(); }, 30 * 5)) << "the phase panel never came in";
}

void failPhase1(LevelGame& g) {
    g.toPlay();
    ASSERT_NE(g.untilAnyLooking(30 * 60), 0) << "no watcher ever looked";
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    ASSERT_TRUE(g.tickUntil([&] { return g.main().failedPanel()->y == 362.1; }, 30 * 5)) << "the failed panel never came in";
}

}  // namespace

TEST(WalkDrawOrder, APhaseStartDrawsTheWalkDelaysBeforeTheCueOrder) {
    const StartCase cases[] = {
        {"the next phase", winPhase1, [](LevelGame& g) { return g.child("level_pan.next_btn"); }},
        {"the replay", failPhase1, [](LevelGame& g) { return g.main().failedPanel()->getChildByName("try_btn"); }},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g(33, 3);
        c.toThePress(g);
        const bool next = c.what == cases[0].what;
        // A draw u picks from a pool of n the element round(u * (n - 1)). The walk delays: 1, 2, 4,
        // 3 drawn, shuffled again to 3, 1, 4, 2; then the cue order of phase 2's watchers 1 and 2
        // (the replay of phase 1 draws only the first of them).
        g.host->random.script({0, 0, 0.99, 0.5, 0.99, 0, 0.99, 0.5, 0.99, 0});
        g.host->tap(*c.button(g));
        EXPECT_EQ(g.W().walkDelayOrder, (std::vector<int>{3, 1, 4, 2}));
        EXPECT_EQ(g.L().cueOrder(), next ? (std::vector<int>{2, 1}) : (std::vector<int>{1}));
        if (!next) continue;
        // What the player sees of it: watcher 2 is the first to walk in, from the left (he always
        // walks right); the first cue comes 2 s after the chain has started the cues.
        g.phaseStart = g.host->now();
        g.toPlay();
        g.host->advance(2100);
        EXPECT_EQ(g.W().cuedWalker.get(), &g.watcher(2));
        EXPECT_TRUE(g.watcher(2).visible);
        EXPECT_LT(g.watcher(2).x, 0);
    }
}
