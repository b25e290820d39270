#pragma once
// Level 12: the cued watcher is the one a tap turns back even when his cue found him busy, and
// watcher 1 takes his end pose (frame 9) as soon as the level is complete.
#include "game/levels/level_template.hpp"

namespace game {

class EndPoseLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

protected:
    void cueEnding(int w) override { setLastTurned(w); }
    void afterRecordWritten() override;
};

}  // namespace game
