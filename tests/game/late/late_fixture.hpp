#pragma once
// Levels 15 on, played as a player plays them, with the few extra moves their switches need:
// waiting for one watcher to look while tapping the others away, and reading a hit's arming.
#include "plain/plain_fixture.hpp"

namespace latetest {

class LateGame : public plaintest::PlainGame {
public:
    explicit LateGame(int lev, unsigned long long seed = 1) : PlainGame(lev, seed) {}

    eng::Clip& hit(int w) { return *watcher(w).getChildByName("hit"); }
    bool armed(int w) { return hit(w).pointerLook; }
    eng::Clip& cue() { return *child("indicator_mc"); }

    // Taps every other watcher back (without kissing) until watcher w looks.
    void untilLooking(int w, int maxTicks = 20000) {
        for (int i = 0; i < maxTicks && looking() != w; ++i) {
            if (looking()) {
                tapWatcher(looking());
                continue;
            }
            if (held) release();
            host->tick();
        }
        ASSERT_EQ(looking(), w);
    }
    // Waits, without kissing or tapping, until some watcher looks; returns him.
    int untilAnyLooking(int maxTicks = 20000) {
        if (held) release();
        for (int i = 0; i < maxTicks && !looking(); ++i) host->tick();
        return looking();
    }
    // One press of the couple that fills the meter: the meter must be one tick short of full.
    void fillNow() {
        pressCouple();
        release();
        ASSERT_EQ(meterFrame(), 100);
    }
    // Presses the phase panel's next button with the next phase's cue order in descending
    // order from its highest watcher (each draw of the shuffle fed to take the last remaining
    // number).
    void nextPhaseDescending() {
        EXPECT_TRUE(tickUntil([&] { return panelIn(); }, 600)) << "the phase panel never came in";
        host->random.script({0.99, 0.99, 0.99, 0.99});
        host->tap(*child("level_pan.next_btn"));
        phaseStart = host->now();
        held = false;
    }
    // The index of the clip among the level's children (the last is drawn on top).
    int stackIndex(const eng::Clip* c) {
        const auto& kids = L().children();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == c) return static_cast<int>(i);
        return -1;
    }
    int topIndex() { return static_cast<int>(L().children().size()) - 1; }
};

}  // namespace latetest
