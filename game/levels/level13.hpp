#pragma once
// Level 13: watchers 2 and 4 turn by themselves. Their cue plays their own turn, and the end of
// that turn reports to the level, which takes them as looking without looking at their frame.
#include "game/levels/level_template.hpp"

namespace game {

class level13 : public LevelTemplate {
public:
    level13(eng::Runtime& rt, const eng::Symbol& s);

    static bool selfTurning(int w) { return w == 2 || w == 4; }

protected:
    void startCue(int w) override;
    void cueEnding(int w) override { valustor = w; }
    bool watcherTurns(int w) const override;
    int lookingFrame(int w) const override;
};

}  // namespace game
