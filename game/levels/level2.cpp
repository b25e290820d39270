/*
 * Counts a second only with a main clip whose gamePauseVar is unset, then asks LevelTemplate.
 */
#include "game/levels/level2.hpp"

#include "game/shell/main.hpp"

namespace game {

bool level2::clockCounts() const {
    main* m = mainClip();
    return m && !m->gamePauseVar && LevelTemplate::clockCounts();
}

}  // namespace game
