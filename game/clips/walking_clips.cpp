#include "game/clips/walking_clips.hpp"

namespace game {

WalkingWatcher::WalkingWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
}

void registerWalkingClips(eng::Registry& r) {
    r.add<WalkingWatcher>("walker");
    // A walker's cue is his child, not the level's: its end reaches the level through the main
    // clip's current level, and only while he still stands in it.
    r.add("walker_cue", [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new WatchCue(rt, s, 28, false)); });
    for (const char* name : {"stand1", "stand2"})
        r.add(name, [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new StandingWatcher(rt, s, 12)); });
}

}  // namespace game
