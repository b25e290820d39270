// assets/level_table.json with any bytes: reading it answers yes or no with a message naming the
// file, never throws, and a yes gives all 33 levels whole, each as the game can play it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/levels/level_table.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::LevelTable t;
    std::string error;
    if (game::parseLevelTable(text, "level_table.json", t, error)) {
        check(error.empty());
        check(t.levels.size() == static_cast<std::size_t>(game::kLevelCount));
        for (int n = 1; n <= game::kLevelCount; ++n) {
            const game::LevelData& d = *t.level(n);
            check(d.number == n);
            check(d.phaseCount() >= 1 && d.phaseCount() <= 4);
            for (int k = 1; k <= d.phaseCount(); ++k) {
                const game::PhaseRow& r = d.phases[static_cast<std::size_t>(k - 1)];
                check(r.watchers >= 1 && r.watchers <= k && r.cueWait >= 1 && r.seconds >= 1 && r.meterStep > 0);
            }
            check(d.thresholds[0] <= d.thresholds[1] && d.thresholds[1] <= d.thresholds[2]);
            check(d.screen.hud.size() == 9);
        }
    } else {
        check(error.rfind("level_table.json: ", 0) == 0);
        check(t.levels.empty());
    }
    return 0;
}
