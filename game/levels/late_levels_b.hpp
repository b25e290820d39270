#pragma once
// Levels 23 to 33. Levels 23 to 30 play the revised template with their own spots, level 23 on
// the revised phase table and 24 to 30 on the long one; level 32 keeps standing watchers but has
// no extras and ends on the level select; levels 31 and 33 add the walking watchers.
#include "engine/registry.hpp"
#include "game/levels/level_data.hpp"

namespace game {

// Phases 3 and 4 of the revised table made longer, phase 4's meter faster (levels 24 to 30).
const std::vector<PhaseRow>& longPhaseTable();
// The revised table with a faster last meter (level 32).
const std::vector<PhaseRow>& level32PhaseTable();

// The data of level `number`, 23 to 33.
LevelData lateLevelDataB(int number);

void registerLateLevelsB(eng::Registry& registry);

}  // namespace game
