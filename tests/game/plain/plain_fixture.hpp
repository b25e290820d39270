#pragma once
// The plain four-phase levels on the game page, and a player who knows each level's watchers:
// a looking watcher shows his looking frame (2 for a standing watcher, 20 for level 10's busy
// fourth watcher, the end of his own turn for level 13's self-turning ones).
#include "levels/level_fixture.hpp"

namespace plaintest {

class PlainGame : public leveltest::LevelGame {
public:
    explicit PlainGame(int lev, unsigned long long seed = 1) : LevelGame(lev, seed) {}

    int lookingFrame(int w) override {
        const int lev = L().data().number;
        if (lev == 10 && w == 4) return 20;
        if (lev == 13 && w == 2) return 28;
        if (lev == 13 && w == 4) return 29;
        return 2;
    }
    int looking() { return lookingWatcher(); }
    // Plays phases 1 to `phase - 1` and lands on `phase`, its chain run up to the first cue.
    void reachPhase(int phase) {
        for (int p = 1; p < phase; ++p) {
            toPlay();
            EXPECT_TRUE(winPhase()) << "phase " << p;
            nextPhase();
        }
        toPlay();
    }
    // Keeps the watchers at bay until the cue of watcher w has started and is under way.
    void untilCueOf(int w) {
        waitUntil([&] {
            const auto& order = L().cueOrder;
            const int at = L().nextCue;
            if (L().cueTimer != 0 || L().watcherLooking || at < 0 || at >= static_cast<int>(order.size())) return false;
            if (order[static_cast<std::size_t>(at)] != w) return false;
            return cueRunning(w);
        });
    }
    bool cueRunning(int w) {
        // A watcher who turns by himself plays his own turn instead of the watch cue.
        if (w >= 1 && w <= 4 && L().data().selfTurning[static_cast<std::size_t>(w - 1)]) return watcher(w).currentFrame() > 1;
        return child("indicator_mc")->currentFrame() > 1;
    }
    // Wins every phase, the last one with exactly `secondsLeft` to spare.
    void completeWith(double secondsLeft) {
        reachPhase(L().lastPhase());
        const double inc = L().phaseRow()->meterStep;
        ASSERT_TRUE(playUntil([&] { return L().meterSum + inc >= 99.5 - 1e-9; }, 20000)) << "the meter never filled";
        if (held) release();
        waitUntil([&] { return L().secondsLeft == secondsLeft; });
        ASSERT_EQ(L().secondsLeft, secondsLeft);
        ASSERT_TRUE(tickUntil([&] { return !L().shield().visible; }, 900)) << "the shield never went down";
        pressCouple();
        release();
        ASSERT_EQ(meterFrame(), 100);
    }
};

}  // namespace plaintest
