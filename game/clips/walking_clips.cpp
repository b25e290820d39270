#include "game/clips/walking_clips.hpp"

namespace game {

WalkingWatcher::WalkingWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
}

void registerWalkingClips(eng::Registry& r) {
    // A walker's cue is his child, not the level's: it is a WatchCue, whose end reaches the
    // level through the main clip's current level, and only while he still stands in it.
    r.add<WalkingWatcher>("WalkingWatcher");
}

}  // namespace game
