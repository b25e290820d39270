#pragma once
// The distraction clips of levels 1, 6, 8 and 9 and level 1's arrival clip. Their delays are
// never cancelled by a tap or a new start: only the level's leaving silences them.
#include "game/clips/scene_clips.hpp"

namespace game {

// Level 1: flies from frame 3, stands at the couple on frame 59 (where its arrival clip plays),
// flies off from frame 61 and rests again 3000 ms after frame 87.
class FlyingGull : public SceneClip {
public:
    FlyingGull(eng::Runtime& rt, const eng::Symbol& s);
};

// Level 1's arrival, inside its distraction: on its frame 8 it poses the couple and, 300 ms
// later, sends the distraction off.
class GullArrival : public SceneClip {
public:
    GullArrival(eng::Runtime& rt, const eng::Symbol& s);
};

// Level 6: waits on frame 2; not tapped within 3000 ms it spots the couple (frame 3), and 6000 ms
// later goes back to rest.
class WatchingPelican : public SceneClip {
public:
    WatchingPelican(eng::Runtime& rt, const eng::Symbol& s);

private:
    void spotCouple();
};

// Level 8: arrives on frame 68 (couple frame 5), flies off from 71, rests 3000 ms after frame 90.
class FlyingBall : public SceneClip {
public:
    FlyingBall(eng::Runtime& rt, const eng::Symbol& s);
};

// Level 9: arrives on frame 84 (couple frame 3), flies off from 86 with the shield up, and at
// frame 119 hides the shield and rests.
class FlyingFrisbee : public SceneClip {
public:
    FlyingFrisbee(eng::Runtime& rt, const eng::Symbol& s);
};

void registerDistractionClips(eng::Registry& registry);

}  // namespace game
