// The data of levels 23 to 33 and their registration.
#include "game/levels/late_levels_b.hpp"

#include <string>
#include <utility>

#include "game/clips/walking_clips.hpp"
#include "game/levels/level_template.hpp"
#include "game/levels/revised_level.hpp"
#include "game/levels/walking_levels.hpp"

namespace game {

namespace {
// The spots of one level, which lateLevelDataB packs into a LevelLayout in the order couple,
// heart, cues.
struct LateRow {
    int number;
    eng::Point couple, heart;
    std::array<eng::Point, 4> cues;
};

// The cue spots stand in watcher order: in level 23, watcher 1's cue shows at (1010, 271).
constexpr LateRow kRows[] = {
    {23, {653, 590}, {687, 479}, {{{1010, 271}, {258, 183}, {238, 643}, {1131, 407}}}},
    {24, {793, 590}, {827, 479}, {{{1134, 218}, {1074, 751}, {438, 596}, {222, 298}}}},
    {25, {516, 590}, {547, 471}, {{{354, 284}, {1014, 338}, {1022, 170}, {784, 522}}}},
    {26, {838, 590}, {875, 479}, {{{107, 347}, {483, 710}, {637, 280}, {823, 182}}}},
    {27, {653, 590}, {687, 475}, {{{1173, 280}, {948, 640}, {427, 500}, {115, 272}}}},
    {28, {468, 590}, {503, 475}, {{{1102, 198}, {129, 179}, {402, 179}, {730, 624}}}},
    {29, {708, 591}, {740, 470}, {{{193, 232}, {1149, 278}, {290, 560}, {468, 259}}}},
    {30, {727, 590}, {759, 471}, {{{183, 211}, {322, 183}, {265, 365}, {882, 185}}}},
    // Levels 31 to 33 raise no hearts; only level 31's standing first watcher has a cue spot.
    {31, {609, 513}, {0, 0}, {{{157, 372}, {0, 0}, {0, 0}, {0, 0}}}},
    {32, {609, 566}, {0, 0}, {{{1130, 390}, {376, 290}, {74, 400}, {128, 168}}}},
    {33, {669, 377}, {0, 0}, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
};
}  // namespace

// Built once, at the first call, from a copy, so the shared revised table stays unchanged. Indexes
// count from 0: r[2] is phase 3 and r[3] is phase 4, so the revised table must have at least four
// rows.
const std::vector<PhaseRow>& longPhaseTable() {
    static const std::vector<PhaseRow> rows = [] {
        std::vector<PhaseRow> r = revisedPhaseTable();
        r[2].levelTime = 90;
        r[3].levelTime = 110;
        r[3].loadInc = 0.1;
        return r;
    }();
    return rows;
}

// Changes only phase 4's loadInc; the times stay those of the revised table, unlike in
// longPhaseTable.
const std::vector<PhaseRow>& level32PhaseTable() {
    static const std::vector<PhaseRow> rows = [] {
        std::vector<PhaseRow> r = revisedPhaseTable();
        r[3].loadInc = 0.1;
        return r;
    }();
    return rows;
}

// Starts from the revised data and then overrides it by level number. A number without a row keeps
// a default layout.
LevelData lateLevelDataB(int number) {
    LevelLayout layout;
    for (const LateRow& r : kRows)
        if (r.number == number) layout = {r.couple, r.heart, r.cues};
    LevelData d = revisedLevelData(number, layout);
    // Levels 23, 31 and 33 match neither branch and keep the phases that revisedLevelData gave
    // them.
    if (number == 32) d.phases = level32PhaseTable();
    else if (number >= 24 && number <= 30) d.phases = longPhaseTable();
    // This must follow revisedLevelData, since it replaces switches in the data made there.
    if (number >= 31) {
        // No hearts, lips or extra life, no busy watcher, and back to the level select at the end.
        d.extras = false;
        d.busyWatcher = false;
        d.extraLifeOnTop = false;
        d.endOnLevelSelect = true;
    }
    return d;
}

namespace {
// A level of standing watchers whose only difference is its data.
template <int N>
class LateLevel : public LevelTemplate {
public:
    // The data is built from the template number, so each level needs its own instantiation.
    LateLevel(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, lateLevelDataB(N)) {}
};

// The fold adds one class for each N: the sequence 0 to 7 becomes LateLevel<23> to LateLevel<30>,
// under the names "level23" to "level30".
template <int... N>
void registerStanding(eng::Registry& registry, std::integer_sequence<int, N...>) {
    (registry.add<LateLevel<N + 23>>("level" + std::to_string(N + 23)), ...);
}
}  // namespace

// Levels 31 and 33 have classes of their own because their watchers walk; level 32 differs only in
// its data, so LateLevel serves it.
void registerLateLevelsB(eng::Registry& registry) {
    registerWalkingClips(registry);
    registerStanding(registry, std::make_integer_sequence<int, 8>{});  // levels 23 to 30
    registry.add<LateLevel<32>>("level32");
    registry.add<level31>("level31");
    registry.add<level33>("level33");
}

}  // namespace game
