/*
 * Refuses the second without a host or in the background, before asking LevelTemplate.
 */
#include "game/levels/clock_held_level.hpp"

#include "game/shell/level_host.hpp"

namespace game {

bool ClockHeldLevel::clockCounts() const {
    LevelHost* m = host();
    return m && !m->inBackground() && LevelTemplate::clockCounts();
}

}  // namespace game
