// The layouts of levels 15 to 22.
#include "game/levels/late_levels_a.hpp"

namespace game {

namespace {
// The layout holds the couple's spot, the heart spot and the four cue spots, in that order.
struct LateRow {
    int number;
    LevelLayout layout;
};

// In level 15 the couple stands at (539.8, 580.6), hearts start at (569.8, 462.85) and watcher 1's
// cue shows at (1206, 168).
constexpr LateRow kRows[] = {
    {15, {{539.8, 580.6}, {569.8, 462.85}, {{{1206, 168}, {300, 640}, {188, 237}, {1035, 480}}}}},
    {16, {{653, 630}, {683, 479}, {{{580, 339}, {977, 460}, {444, 560}, {974, 305}}}}},
    {17, {{579, 590}, {611, 460}, {{{488, 170}, {991, 393}, {371, 657}, {276, 188}}}}},
    {18, {{893, 591}, {919, 487}, {{{483, 580}, {171, 200}, {1200, 434}, {700, 512}}}}},
    {19, {{579, 590}, {619, 483}, {{{280, 219}, {951, 654}, {795, 216}, {1154, 242}}}}},
    {20, {{653, 591}, {683, 483}, {{{1098, 168}, {290, 273}, {323, 660}, {1009, 455}}}}},
    {21, {{672, 628}, {707, 511}, {{{400, 287}, {1069, 680}, {225, 650}, {860, 213}}}}},
    {22, {{357, 590}, {391, 480}, {{{695, 330}, {967, 198}, {117, 666}, {270, 214}}}}},
};
}  // namespace

// Finds the row by its number, not by its position. A number without a row falls through to
// revised data with an empty layout.
LevelData lateLevelDataA(int number) {
    for (const LateRow& r : kRows) {
        if (r.number != number) continue;
        LevelData d = revisedLevelData(number, r.layout);
        // Level 16's tapped hit stays armed when it turns another watcher back.
        if (number == 16) d.tappedHitDisarmed = false;
        return d;
    }
    return revisedLevelData(number, {});
}

// Each class takes its data from its template number, so the name and the type on a line must
// carry the same number.
void registerLateLevelsA(eng::Registry& registry) {
    registry.add<level15>("level15");
    registry.add<level16>("level16");
    registry.add<level17>("level17");
    registry.add<level18>("level18");
    registry.add<level19>("level19");
    registry.add<level20>("level20");
    registry.add<level21>("level21");
    registry.add<level22>("level22");
}

}  // namespace game
