// Levels 1, 6, 8 and 9: the template's two forms with a distraction each.
#include "game/levels/levels.hpp"

namespace game {

// A flying distraction: its clip comes in from frame 3 and leaves from frame 61. Hearts start at y
// 462.85 and rise to 300, a climb of 162.85.
LevelData level1Data() {
    LevelData d;
    d.number = 1;
    d.tryFrame = 4;
    d.phases = threePhaseTable();
    d.coupleSpot = {619.8, 587.9};
    d.heartSpot = {655.65, 462.85};
    d.heartRise = 300;
    d.cueSpots = {{{117.05, 513.5}, {1058.25, 500.5}, {415.1, 526.5}, {900.35, 239.6}}};
    d.distraction = DistractionKind::Flying;
    d.flyOffFrame = 61;
    return d;
}

// A catching distraction has no fly-off, so flyOffFrame keeps its default of 0. Hearts climb from
// 462.85 to 200.
LevelData level6Data() {
    LevelData d;
    d.number = 6;
    d.tryFrame = 4;
    d.phases = fourPhaseTable();
    d.coupleSpot = {288, 589.25};
    d.heartSpot = {320, 462.85};
    d.heartRise = 200;
    d.cueSpots = {{{684.35, 124.95}, {928.4, 461.05}, {996.4, 156.95}, {1084.45, 204.95}}};
    d.distraction = DistractionKind::Catching;
    return d;
}

// hideShieldAtFlyOff is left at its default of true, so the input shield goes when the fly-off
// starts at frame 71.
LevelData level8Data() {
    LevelData d;
    d.number = 8;
    d.tryFrame = 10;
    d.phases = fourPhaseTable();
    d.coupleSpot = {643.9, 558.1};
    d.heartSpot = {675.9, 432.85};
    d.heartRise = 200;
    d.cueSpots = {{{261, 160.35}, {957.15, 448.4}, {961.15, 144.3}, {253, 460.4}}};
    d.distraction = DistractionKind::Flying;
    d.flyOffFrame = 71;
    d.coupleFrame5 = true;
    return d;
}

// Differs from level 8 in its spots, its later fly-off and the shield switch. cueSpots run in
// watcher order, so watcher 1's cue stands at (367, 230).
LevelData level9Data() {
    LevelData d;
    d.number = 9;
    d.tryFrame = 12;
    d.phases = fourPhaseTable();
    d.coupleSpot = {523.95, 552.25};
    d.heartSpot = {563.95, 432.85};
    d.heartRise = 200;
    d.cueSpots = {{{367, 230}, {249, 495.75}, {768.15, 398.65}, {1196.65, 195.5}}};
    d.distraction = DistractionKind::Flying;
    d.flyOffFrame = 86;
    d.hideShieldAtFlyOff = false;  // its clip hides the shield at the end of the fly-off
    d.coupleFrame5 = true;
    return d;
}

}  // namespace game
