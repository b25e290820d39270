#pragma once
// The scene clips of the levels: watch cues, watchers, the phase panel, the distractions, and
// the decorations a level makes (hearts, lips). Each reaches its level through the main clip's
// current level, or through its parent where it stands in the level itself.
#include "engine/registry.hpp"
#include "engine/runtime.hpp"

namespace game {

class LevelTemplate;

// Base of the clips that act on the level they stand in.
class SceneClip : public eng::Clip {
public:
    SceneClip(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {}

protected:
    LevelTemplate* level() const;         // the current level, when this clip is inside it
    LevelTemplate* parentLevel() const;   // the parent, when it is a level still being played
    void showShield(bool shown) const;
    void setCouple(int frame) const;
    void clearHearts() const;
};

// A watch cue: rests on frame 1; played from frame 2, it stops on its last frame and tells the
// level that the cued watcher turns. Which level: the main clip's current level when the cue
// stands inside it (a cue may ride on a walker), or, for a cue that stands in its level itself,
// its parent while that level is being played.
class WatchCue : public SceneClip {
public:
    enum class Tells { CurrentLevel, ParentLevel };
    WatchCue(eng::Runtime& rt, const eng::Symbol& s, Tells tells);
};

// A standing watcher: idle on frame 1, looking on frame 2; played on, he comes back to frame 1
// after his last frame.
class StandingWatcher : public SceneClip {
public:
    StandingWatcher(eng::Runtime& rt, const eng::Symbol& s);
};

// A watcher that only stops on frame 1: played from frame 2 he moves through his frames and
// rests again when the clip wraps around.
class BusyWatcher : public SceneClip {
public:
    BusyWatcher(eng::Runtime& rt, const eng::Symbol& s);
};

// A watcher whose own turn ends on his last frame by telling his level, as a watch cue would.
class SelfTurningWatcher : public SceneClip {
public:
    SelfTurningWatcher(eng::Runtime& rt, const eng::Symbol& s);
};

// The phase panel: frame 2 leads back to frame 1, whose script shows the score and wires next.
class PhasePanel : public SceneClip {
public:
    PhasePanel(eng::Runtime& rt, const eng::Symbol& s);

private:
    void frame1();
};

// Drawn only: hearts and lips never take a press meant for what lies beneath.
class Decoration : public eng::Clip {
public:
    Decoration(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {}
    bool takesPresses() const override { return false; }
};

void registerSceneClips(eng::Registry& registry);

}  // namespace game
