// The cost of one frame tick of a busy scene: 500 clips (a fifth of them playing), 100 endless
// tweens and 50 intervals, reported per clip per tick.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/headless_host.hpp"

namespace {

// In "anim" the fill changes at frame 7 and the child "k" has keys at x 0 and x 20, so a playing
// clip has both a graphic and a child's place to update.
const char* kLibrary = R"({
  "stage": {"width": 1280, "height": 720, "fps": 30, "root": "main"},
  "symbols": {
    "main": {"graphics": [{"rect": [0, 0, 1280, 720], "fill": "#203040"}]},
    "group": {"children": [{"name": "a", "symbol": "dot"}, {"name": "b", "symbol": "anim"},
                           {"name": "c", "symbol": "dot"}, {"name": "d", "symbol": "dot"}]},
    "dot": {"graphics": [{"rect": [0, 0, 8, 8], "fill": "#ffffff"}]},
    "anim": {"frames": 12, "graphics": [{"frames": [1, 6], "rect": [0, 0, 8, 8], "fill": "#ff0000"},
                                        {"frames": [7, 12], "rect": [0, 0, 8, 8], "fill": "#00ff00"}],
             "children": [{"name": "k", "symbol": "dot", "keys": [{"frame": 1, "x": 0}, {"frame": 12, "x": 20}]}]}
  }
})";

void BM_TickBusyScene(benchmark::State& state) {
    eng::Library lib;
    std::string error;
    if (!lib.loadText(kLibrary, ".", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Registry reg;
    // Declared after the library and registry, so it is destroyed before them.
    headless::HeadlessHost host(lib, reg);
    eng::Clip* main = host.showRoot();
    // 100 groups of 5 clips (group, 3 dots, 1 playing animation with a child) = 600 clips.
    int clips = 1;
    for (int i = 0; i < 100; ++i) {
        eng::Clip* g = main->addChild(host.runtime().create("group"));
        // Twenty columns by five rows: i = 45 lands in column 5, row 2, at x 300, y 240.
        g->x = (i % 20) * 60.0;
        g->y = (i / 20) * 120.0;
        clips += 1 + 4 + 1;
        // Endless repeat keeps the load steady however many iterations the benchmark library
        // picks.
        host.runtime().tween(*g, {.seconds = 1.5, .to = {{eng::Prop::Alpha, 0.3}}, .ease = eng::Ease::SineInOut, .repeat = true, .yoyo = true, .repeatDelay = 0.2});
        if (i < 50) host.runtime().setInterval(g, 100 + i, [] {});
    }
    // Kept out of the timed loop, so work done only on the first tick is not measured.
    host.tick();
    for (auto _ : state) host.tick();
    state.counters["clips"] = clips;
    // Rate with invert gives seconds / (iterations * clips): 1000 ticks of 601 clips in 0.012 s
    // come to about 20 ns.
    state.counters["ns_per_clip_tick"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * clips, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickBusyScene);

}  // namespace

BENCHMARK_MAIN();
