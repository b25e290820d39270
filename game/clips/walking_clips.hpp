#pragma once
// The scene clips of levels 31 to 33: the standing watchers stand1 and stand2, the walking
// watchers and the cue each walker carries over his head.
#include "engine/registry.hpp"
#include "game/clips/scene_clips.hpp"

namespace game {

// A walking watcher: frame 1 on his way (or waiting), frame 2 looking. The level moves him; his
// child `ind_mc` is his own cue and `hit` his tap target.
class WalkingWatcher : public SceneClip {
public:
    WalkingWatcher(eng::Runtime& rt, const eng::Symbol& s);
};

void registerWalkingClips(eng::Registry& registry);

}  // namespace game
