#pragma once
// The real game on the headless host: the shipped layout, settings and language tables, a
// virtual clock and seeded random numbers. Tests drive it as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/log.hpp"
#include "game/game.hpp"
#include "game/shell/main.hpp"
#include "platform/headless/headless_host.hpp"

namespace gametest {

// Runs `step` until `done` holds, at most `maxSteps` times; false when it never held. Every wait
// in a test goes through here (or through a loop with its own bound), so that a regression fails
// the test that waits instead of hanging the suite:
//   ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 600)) << "a watcher looks";
template <class Done, class Step>
[[nodiscard]] bool stepUntil(Done&& done, int maxSteps, Step&& step) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

// Loaded once per test program: the assets never change during a run.
struct SharedAssets {
    eng::Library library;
    game::GameAssets assets;
    std::string error;
    bool ok = false;
    static const SharedAssets& get() {
        static SharedAssets s = [] {
            SharedAssets a;
            std::string dir = GAME_SOURCE_ASSET_DIR;
            a.ok = a.library.loadFile(dir + "/library.json", a.error) && game::loadGameAssets(dir, a.assets, a.error);
            return a;
        }();
        return s;
    }
};

// Level n's row of the shipped level table (levels 1 to 33), as the game reads it. Expected
// values come from the witness in levels/level_facts.hpp instead.
inline const game::LevelData& tableLevel(int n) {
    const game::LevelData* d = SharedAssets::get().assets.levels.level(n);
    if (!d) {
        ADD_FAILURE() << "no level " << n << " in the level table";
        static const game::LevelData none;
        return none;
    }
    return *d;
}

// Where the heads-up display and the dialogs stand, as the level table says (the same in every level).
inline const game::LevelScreen& tableScreen() { return tableLevel(1).screen; }
inline eng::Point hudSpot(const char* child) {
    const eng::Point* p = tableScreen().hudSpot(child);
    if (!p) ADD_FAILURE() << "no heads-up display spot for " << child;
    return p ? *p : eng::Point{};
}

class Game {
public:
    explicit Game(unsigned long long seed = 1) : Game(SharedAssets::get().library, seed, nullptr) {}

    // The game on another library (the shipped one with additions), with extra classes bound.
    Game(const eng::Library& library, unsigned long long seed, const std::function<void(eng::Registry&)>& bindMore) {
        const SharedAssets& a = SharedAssets::get();
        if (!a.ok) ADD_FAILURE() << a.error;
        game::registerGame(registry_, a.assets);
        if (bindMore) bindMore(registry_);
        host = std::make_unique<headless::HeadlessHost>(library, registry_, seed);
    }

    // Shows the main clip; its construction runs now, its first frame on the next tick.
    game::MainClip& start() {
        host->showRoot();
        return main();
    }
    game::MainClip& main() { return *static_cast<game::MainClip*>(host->mainClip()); }

    // Ticks until `done` holds, at most `maxTicks` times (30 ticks are a second); false when it
    // never held.
    template <class Done>
    [[nodiscard]] bool tickUntil(Done&& done, int maxTicks) {
        return stepUntil(done, maxTicks, [this] { host->tick(); });
    }

    // From start-up to the title screen: 100 preloader ticks, then the 1000 ms delay.
    void toTitle() {
        if (!host->mainClip()) start();
        for (int i = 0; i < 400 && main().currentLabel() != "start"; ++i) host->tick();
    }

    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;

private:
    eng::LogCapture logCapture_{[this](std::string_view l) { log.emplace_back(l); }};
    eng::Registry registry_;
};

}  // namespace gametest
