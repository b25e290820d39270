#pragma once
// The plain four-phase levels on the game page, and a player who knows each level's watchers:
// a looking watcher shows his looking frame (2 for a standing watcher, 20 for level 10's busy
// fourth watcher, the end of his own turn for level 13's self-turning ones).
#include "levels/level_fixture.hpp"

namespace plaintest {

class PlainGame : public leveltest::LevelGame {
public:
    explicit PlainGame(int lev, unsigned long long seed = 1) : LevelGame(lev, seed) {}

    int lookingFrame(int w) {
        const int lev = L().data().number;
        if (lev == 10 && w == 4) return 20;
        if (lev == 13 && w == 2) return 28;
        if (lev == 13 && w == 4) return 29;
        return 2;
    }
    // The watcher the player sees looking at the couple, 0 if none.
    int looking() {
        const int w = L().valustor;
        if (!L().caughtVar || w < 1 || w > 4) return 0;
        eng::Clip* m = L().man(w);
        return m && m->visible && m->currentFrame() == lookingFrame(w) ? w : 0;
    }
    // One tick of a careful player: tap a looking watcher at once, else kiss (or wait).
    void playTick(bool kiss = true) {
        if (int w = looking()) {
            if (held) release();
            tapWatcher(w);
            return;
        }
        if (held && couple().currentFrame() != 2) return release();
        if (kiss && !held && L().char_mc()->pointerLook && couple().visible) return pressCouple();
        if (!kiss && held) return release();
        host->tick();
    }
    bool winPhase(int maxTicks = 20000) {
        const int before = L().levels;
        for (int i = 0; i < maxTicks && L().levels == before; ++i) {
            if (L().endVar) return false;
            playTick();
        }
        if (held) release();
        return L().levels != before;
    }
    template <class P>
    void waitUntil(P pred, int maxTicks = 20000) {
        for (int i = 0; i < maxTicks && !pred(); ++i) playTick(false);
    }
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
            const auto& order = L().genArray;
            const int at = L().ranCnt;
            if (L().setId3 != 0 || L().caughtVar || at < 0 || at >= static_cast<int>(order.size())) return false;
            if (order[static_cast<std::size_t>(at)] != w) return false;
            return cueRunning(w);
        });
    }
    bool cueRunning(int w) {
        if (L().data().number == 13 && (w == 2 || w == 4)) return watcher(w).currentFrame() > 1;
        return child("indicator_mc")->currentFrame() > 1;
    }
    // Wins every phase, the last one with exactly `secondsLeft` to spare.
    void completeWith(double secondsLeft) {
        reachPhase(L().lastPhase());
        const double inc = L().row()->loadInc;
        while (L().loaderFrame + inc < 99.5 - 1e-9) playTick();
        if (held) release();
        waitUntil([&] { return L().timerCnt == secondsLeft; });
        ASSERT_EQ(L().timerCnt, secondsLeft);
        while (L().action_mc()->visible) host->tick();
        pressCouple();
        release();
        ASSERT_EQ(meterFrame(), 100);
    }
};

}  // namespace plaintest
