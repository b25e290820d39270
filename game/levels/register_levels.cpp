#include "game/clips/scene_clips.hpp"
#include "game/game.hpp"
#include "game/levels/late_levels_a.hpp"
#include "game/levels/late_levels_b.hpp"
#include "game/levels/levels.hpp"
#include "game/levels/plain_levels.hpp"

namespace game {

void registerLevels(eng::Registry& registry) {
    registry.add<level1>("level1");
    registry.add<level6>("level6");
    registry.add<level8>("level8");
    registry.add<level9>("level9");
    registerSceneClips(registry);
    registerPlainLevels(registry);
    registerLateLevelsA(registry);
    registerLateLevelsB(registry);
}

}  // namespace game
