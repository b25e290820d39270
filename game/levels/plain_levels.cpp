// The data of the plain four-phase levels and the small steps of levels 2 and 12.
#include "game/levels/plain_levels.hpp"

#include "game/levels/level10.hpp"
#include "game/levels/level11.hpp"
#include "game/levels/level13.hpp"
#include "game/shell/main.hpp"

namespace game {

namespace {
// One level's own numbers, copied into LevelData by plainLevelData; cues[w - 1] is the cue spot of
// watcher w and may lie off the stage, as level 11's first does at x -520.25.
struct PlainRow {
    int number;
    int tryFrame;
    eng::Point couple, heart;
    double heartRise;
    std::array<eng::Point, 4> cues;
};

// Levels 11 to 14 rate at 1, 10 and 20 seconds left, the others at 1, 5 and 10.
constexpr PlainRow kRows[] = {
    {2, 4, {643.9, 558.1}, {675.9, 432.85}, 250, {{{404.9, 80.3}, {292.9, 456.4}, {973.05, 432.35}, {108.85, 288.35}}}},
    {3, 4, {727.9, 554.1}, {760.65, 432.85}, 200, {{{1077.05, 424.4}, {292.85, 172.3}, {752.95, 96.3}, {376.85, 480.35}}}},
    {4, 4, {727.9, 554.1}, {757.9, 432.85}, 200, {{{264.8, 300.35}, {1061, 468.4}, {884.95, 172.35}, {188.75, 456.4}}}},
    {5, 4, {642.25, 571.3}, {675.25, 452.85}, 200, {{{298.85, 466.3}, {1199.05, 146.2}, {254.85, 242.2}, {987, 478.25}}}},
    {7, 4, {235.85, 574.8}, {270, 452.85}, 200, {{{708.9, 192.15}, {948.95, 524.25}, {1053, 56.15}, {572.85, 476.25}}}},
    {10, 10, {539.8, 580.6}, {569.8, 462.85}, 200, {{{161.3, 179.8}, {907.65, 181.9}, {863.5, 441.95}, {1154.1, 180.2}}}},
    {11, 13, {590.65, 553.15}, {620.65, 432.85}, 200, {{{-520.25, 88.9}, {272.25, 225.1}, {870.8, 181.7}, {995.55, 249.85}}}},
    {12, 20, {449.2, 577.35}, {479.2, 452.85}, 300, {{{187.6, 417.9}, {765.4, 278.2}, {723.1, 432.2}, {943.45, 400.15}}}},
    // Watchers 2 and 4 of level 13 turn by themselves and have no cue spot.
    {13, 12, {629.1, 599.3}, {669.1, 472.85}, 200, {{{721.95, 146.7}, {0, 0}, {196.7, 201.25}, {0, 0}}}},
    {14, 10, {587.8, 580.6}, {610.65, 462.85}, 300, {{{205.3, 184.3}, {233.95, 527.95}, {924.35, 375.2}, {1248.6, 196.45}}}},
};
}  // namespace

// Starts from fourPhaseTable and overlays the matching row. For 10 the thresholds stay as
// LevelData sets them; for 11 they become 1, 10 and 20.
LevelData plainLevelData(int number) {
    LevelData d;
    d.phases = fourPhaseTable();
    for (const PlainRow& r : kRows) {
        if (r.number != number) continue;
        d.number = r.number;
        d.tryFrame = r.tryFrame;
        d.coupleSpot = r.couple;
        d.heartSpot = r.heart;
        d.heartRise = r.heartRise;
        d.cueSpots = r.cues;
        if (number >= 11) d.thresholds = {1, 10, 20};
        return d;
    }
    // Reached by a number with no row, such as 6: the result has its number and four phases, and
    // everything else stays at LevelData's defaults.
    d.number = number;
    return d;
}

// A second counts only while there is a main clip, its gamePauseVar is false and the template's
// own test passes; the null check must come before the field is read.
bool level2::clockCounts() const {
    main* m = mainClip();
    return m && !m->gamePauseVar && LevelTemplate::clockCounts();
}

// Called through the template's seam once the record is written, so the frame change comes after
// the save; a null man(1) is skipped.
void level12::afterRecordWritten() {
    if (eng::Clip* w = man(1)) w->gotoAndStop(9);
}

// The same ten numbers as kRows; a class left out here would have data but no entry in the
// registry.
void registerPlainLevels(eng::Registry& registry) {
    registry.add<level2>("level2");
    registry.add<level3>("level3");
    registry.add<level4>("level4");
    registry.add<level5>("level5");
    registry.add<level7>("level7");
    registry.add<level10>("level10");
    registry.add<level11>("level11");
    registry.add<level12>("level12");
    registry.add<level13>("level13");
    registry.add<level14>("level14");
}

}  // namespace game
