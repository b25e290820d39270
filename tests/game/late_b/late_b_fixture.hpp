#pragma once
// Levels 23 to 33 on the game page, and a player who knows their watchers: standing ones look
// from their frame 2, walkers look from frame 2 wherever their own cue ended.
#include <cmath>

#include "game/levels/walking_level.hpp"
#include "plain/plain_fixture.hpp"
#include "shell/shell_steps.hpp"

namespace lateb {

class LateGame : public plaintest::PlainGame {
public:
    explicit LateGame(int lev, unsigned long long seed = 1) : PlainGame(lev, seed) {}

    game::WalkingLevel& W() { return dynamic_cast<game::WalkingLevel&>(L()); }
    bool walking() { return dynamic_cast<game::WalkingLevel*>(level()) != nullptr; }
    // The walker the walk is moving on this tick, or null.
    eng::Clip* walkerOnHisWay() {
        if (!walking()) return nullptr;
        eng::Clip* m = W().cuedWalker.get();
        if (!m) return nullptr;
        const double x = m->x;
        host->tick();
        return m->x != x ? m : nullptr;
    }
    eng::Clip* walkerCue(int w) { return watcher(w).getChildByName("ind_mc"); }
    bool lifeShown(int n) { return child("life" + std::to_string(n))->scaleX > 0.5; }
    int heartsUp() {
        int n = 0;
        for (const auto& c : main().levelContainer()->children()) n += c->symbol() && c->symbol()->name == "heart";
        return n;
    }
    int lipsUp() {
        int n = 0;
        for (const auto& c : main().levelContainer()->children()) n += c->symbol() && (c->symbol()->name == "lips" || c->symbol()->name == "lips1");
        return n;
    }
    // Wins every phase, the last one with exactly `secondsLeft` to spare: the meter is filled to
    // one kissing tick short of full, and that tick is given when the countdown shows the seconds.
    void completeWith(double secondsLeft) {
        reachPhase(L().lastPhase());
        const double inc = L().phaseRow()->meterStep;
        ASSERT_TRUE(playUntil([&] { return std::floor(L().meterSum + inc + 0.5) >= 100; }, 20000)) << "the meter never filled";
        if (held) release();
        waitUntil([&] { return L().secondsLeft == secondsLeft; });
        ASSERT_EQ(L().secondsLeft, secondsLeft);
        ASSERT_TRUE(tickUntil([&] { return !L().shield().visible; }, 900)) << "the shield never went down";
        pressCouple();
        release();
        ASSERT_EQ(meterFrame(), 100);
    }
    // Wins the four phases as a careful player.
    void playAll() {
        for (int phase = 1; phase <= 4; ++phase) {
            toPlay();
            ASSERT_TRUE(winPhase()) << "level " << L().data().number << " phase " << phase;
            if (phase < 4) nextPhase();
        }
    }
};

// From the level select, as a player picks a level there.
inline void fromLevelSelect(LateGame& g, int lev) {
    g.toTitle();
    shelltest::toLevelSelect(g);
    shelltest::pickLevel(g, lev);
    g.entered();
}

inline double storedRating(LateGame& g, int lev) {
    g.host->record.restart();
    auto stored = g.host->record.store("levels").get("rate" + std::to_string(lev));
    return stored && std::holds_alternative<double>(*stored) ? std::get<double>(*stored) : -1;
}

}  // namespace lateb
