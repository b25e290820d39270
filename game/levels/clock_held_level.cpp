#include "game/levels/clock_held_level.hpp"

#include "game/shell/main.hpp"

namespace game {

bool ClockHeldLevel::clockCounts() const {
    main* m = mainClip();
    return m && !m->gamePauseVar && LevelTemplate::clockCounts();
}

}  // namespace game
