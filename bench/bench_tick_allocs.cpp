// Heap allocations per tick while a level is played: the real game on the headless host, a
// finger on the couple filling the kiss meter, watchers cueing and turning, and a player who lets
// go while a cue runs and taps each watcher back the moment he looks. Every operator new is
// counted over the played ticks; the figure is allocations per tick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "game/game.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"
#include "platform/headless/headless_host.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};

void* allocate(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

struct Assets {
    eng::Library library;
    game::GameAssets game;
    std::string error;
    bool ok = false;
    Assets() {
        const std::string dir = GAME_SOURCE_ASSET_DIR;
        ok = library.loadFile(dir + "/library.json", error) && game::loadGameAssets(dir, game, error);
    }
};

// The game on the headless host, opened on a level and played from the moment the watchers cue.
class Player {
public:
    Player(const Assets& a, int lev, unsigned long long seed) {
        game::registerGame(registry_, a.game);
        host = std::make_unique<headless::HeadlessHost>(a.library, registry_, seed);
        host->showRoot();
        for (int i = 0; i < 400 && main().currentLabel() != "start"; ++i) host->tick();
        // Through the instructions to the level select, along its strip to the level's page
        // (toward page 5 from page 1, a second a slide), and a tap on the level's button.
        host->tap("play_btn");
        host->tap("play_btn1");
        const int page = lev <= 8 ? 1 : lev <= 14 ? 2 : lev <= 22 ? 3 : lev <= 30 ? 4 : 5;
        for (int p = 1; p < page; ++p) {
            host->tap("prevlevel");
            host->advance(1100);
        }
        host->tap("comm.comlevel.leve" + std::to_string(lev));
        for (int i = 0; i < 5 && !(level() && level()->started()); ++i) host->tick();
        const double start = host->now();
        for (int i = 0; i < 400 && level() && (level()->cueTimer() == 0 || host->now() - start < 3700); ++i) host->tick();
    }

    game::MainClip& main() { return *static_cast<game::MainClip*>(host->mainClip()); }
    game::LevelTemplate* level() { return main().level(); }
    bool playing() { return level() && level()->currentLabel() == "play" && !level()->phaseLost(); }
    unsigned long long ticks() const { return host->runtime().tickCount(); }

    // Plays as a careful player until `done` holds or `maxTicks` have passed: the finger holds
    // the couple, lets go while a watch cue runs, and taps a watcher back the moment he looks.
    template <class Done>
    void playUntil(Done done, unsigned long long maxTicks) {
        const unsigned long long end = ticks() + maxTicks;
        while (ticks() < end && playing() && !done()) {
            game::LevelTemplate& l = *level();
            eng::Clip& couple = l.couple();
            eng::Clip* cue = l.getChildByName("indicator_mc");
            const bool cueing = cue && cue->isPlaying();
            if (held_ && (cueing || l.watcherLooking())) {
                held_ = false;
                host->release();
            } else if (l.watcherLooking()) {
                if (eng::Clip* m = l.watcher(l.lastTurned())) host->tap(*m->getChildByName("hit"));
                ++taps;
            } else if (!held_ && !cueing && couple.pointerLook && couple.visible) {
                held_ = true;
                host->press(couple);
                ++presses;
            } else {
                host->tick();
            }
        }
    }

    std::unique_ptr<headless::HeadlessHost> host;
    int taps = 0, presses = 0;

private:
    eng::Registry registry_;
    bool held_ = false;
};

// Counting starts once the player has tapped a watcher back and holds the couple again (so every
// buffer the tick keeps has grown to its size) and ends when the kiss meter is nine tenths full,
// before the phase is won.
void BM_AllocationsPerTickInPlay(benchmark::State& state) {
    static const Assets assets;
    if (!assets.ok) {
        state.SkipWithError(assets.error.c_str());
        return;
    }
    long long total = 0, ticks = 0;
    int taps = 0, presses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Player p(assets, static_cast<int>(state.range(0)), 1);
        p.playUntil([&] { return p.taps > 0 && p.presses > 1; }, 3000);
        const int phase = p.level() ? p.level()->phase() : 0;
        p.taps = p.presses = 0;
        state.ResumeTiming();
        const unsigned long long first = p.ticks();
        allocations = 0;
        counting = true;
        p.playUntil([&] { return p.level()->meterSum() >= 90; }, 5000);
        counting = false;
        state.PauseTiming();
        if (!p.playing() || p.level()->phase() != phase || p.level()->meterSum() < 90) {
            state.SkipWithError("the phase was not played through to a nearly full meter");
            return;
        }
        total += allocations;
        ticks += static_cast<long long>(p.ticks() - first);
        taps += p.taps;
        presses += p.presses;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] = ticks ? static_cast<double>(total) / static_cast<double>(ticks) : 0;
    state.counters["ticks"] = static_cast<double>(ticks) / n;
    state.counters["watcher_taps"] = taps / n;
    state.counters["couple_presses"] = presses / n;
}
// Level 1: standing watchers, and a heart (a new clip) every 400 ms of kissing. Level 31: walking
// watchers, no hearts. Level 32: standing watchers, no hearts.
BENCHMARK(BM_AllocationsPerTickInPlay)->Arg(1)->Arg(31)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
