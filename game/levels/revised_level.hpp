#pragma once
// The revised template of levels 15 on: four phases on the revised phase table, try frame 10,
// ratings at 1, 5 and 10 seconds left, hearts rising to y 200, and the four switches (watcher
// reset, busy watcher, extra life on top, tapped hit disarmed). A level is its layout plus this.
#include "game/levels/level_template.hpp"

namespace game {

// Where one level differs on the scene.
struct LevelLayout {
    eng::Point couple;                 // the couple's spot after its tween-in
    eng::Point heart;                  // where each heart is made
    std::array<eng::Point, 4> cues{};  // the watch cue's spot for watchers 1 to 4
    double heartRise = 200;            // the y each heart rises to
};

// The revised template's data for level `number` with its layout; every switch on.
LevelData revisedLevelData(int number, const LevelLayout& layout);

}  // namespace game
