// Binds each level's class name in the layout ("level1" ... "level33") to the class its kind in the
// level table asks for, built with that level's row of the table.
#include "game/clips/scene_clips.hpp"
#include "game/clips/walking_clips.hpp"
#include "game/game.hpp"
#include "game/levels/level10.hpp"
#include "game/levels/level11.hpp"
#include "game/levels/level12.hpp"
#include "game/levels/level13.hpp"
#include "game/levels/level2.hpp"
#include "game/levels/walking_levels.hpp"

namespace game {

namespace {
LevelTemplate* makeLevel(eng::Runtime& rt, const eng::Symbol& s, const LevelData& d) {
    switch (d.kind) {
        case LevelKind::Standard: break;
        case LevelKind::ClockHeldInBackground: return new level2(rt, s, d);
        case LevelKind::RestlessWatcher: return new level10(rt, s, d);
        case LevelKind::Phone: return new level11(rt, s, d);
        case LevelKind::EndPose: return new level12(rt, s, d);
        case LevelKind::SelfTurning: return new level13(rt, s, d);
        case LevelKind::Walking: return new WalkingLevel(rt, s, d);
    }
    return new LevelTemplate(rt, s, d);
}
}  // namespace

void registerLevels(eng::Registry& registry, const LevelTable& table) {
    registerSceneClips(registry);
    registerWalkingClips(registry);
    for (const LevelData& d : table.levels)
        registry.add("level" + std::to_string(d.number),
                     [&d](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(makeLevel(rt, s, d)); });
}

}  // namespace game
