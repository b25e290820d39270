// Binds each level's class name in the layout ("Level1" ... "Level33") to the class its kind in the
// level table asks for, built with that level's row of the table.
#include "game/clips/scene_clips.hpp"
#include "game/clips/walking_clips.hpp"
#include "game/game.hpp"
#include "game/levels/clock_held_level.hpp"
#include "game/levels/end_pose_level.hpp"
#include "game/levels/phone_level.hpp"
#include "game/levels/restless_watcher_level.hpp"
#include "game/levels/self_turning_level.hpp"
#include "game/levels/walking_level.hpp"

namespace game {

namespace {
LevelTemplate* makeLevelOfKind(eng::Runtime& rt, const eng::Symbol& s, const LevelData& d) {
    switch (d.kind) {
        case LevelKind::Standard: break;
        case LevelKind::ClockHeldInBackground: return new ClockHeldLevel(rt, s, d);
        case LevelKind::RestlessWatcher: return new RestlessWatcherLevel(rt, s, d);
        case LevelKind::Phone: return new PhoneLevel(rt, s, d);
        case LevelKind::EndPose: return new EndPoseLevel(rt, s, d);
        case LevelKind::SelfTurning: return new SelfTurningLevel(rt, s, d);
        case LevelKind::Walking: return new WalkingLevel(rt, s, d);
    }
    return new LevelTemplate(rt, s, d);
}

// Null when its layout lacks a child the level needs: the level has logged which.
eng::ClipPtr makeLevel(eng::Runtime& rt, const eng::Symbol& s, const LevelData& d) {
    LevelTemplate* level = makeLevelOfKind(rt, s, d);
    eng::ClipPtr made(level);
    return level->whole() ? std::move(made) : nullptr;
}
}  // namespace

void registerLevels(eng::Registry& registry, const LevelTable& table) {
    registerSceneClips(registry);
    registerWalkingClips(registry);
    for (const LevelData& d : table.levels)
        registry.add("Level" + std::to_string(d.number),
                     [&d](eng::Runtime& rt, const eng::Symbol& s) { return makeLevel(rt, s, d); });
}

}  // namespace game
