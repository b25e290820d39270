#pragma once
// Where a press lands on a clip: for a host that drives the game by clip rather than by point
// (tests, the picture tool, scripted input).
#include "engine/clip.hpp"
#include "engine/runtime.hpp"

namespace eng {

// A point on the stage where a press reaches `c` (the clip or one of its children is the topmost
// there): its bounds' centre when that works, else the first of a grid over its bounds where it
// shows through; the centre when something covers it everywhere.
Point pressPoint(const Runtime& rt, const Clip& c);

}  // namespace eng
