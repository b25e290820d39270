#pragma once
// The walking watchers of levels 31 and 33. The cue each carries over his head is a WatchCue and
// the watchers who stand among them are StandingWatchers (scene_clips.hpp).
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
