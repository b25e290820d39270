#pragma once
// Level 13: the watchers the level table names (2 and 4) turn by themselves. Their cue plays their
// own turn, and the end of that turn reports to the level, which takes them as looking without
// looking at their frame.
#include "game/levels/level_template.hpp"

namespace game {

class SelfTurningLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

    bool selfTurning(int w) const { return w >= 1 && w <= 4 && data().selfTurning[static_cast<std::size_t>(w - 1)]; }

protected:
    void startCue(int w) override;
    void cueEnding(int w) override { setLastTurned(w); }
    bool watcherTurns(int w) const override;
    int lookingFrame(int w) const override;
};

}  // namespace game
