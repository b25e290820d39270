#include "game/levels/self_turning_level.hpp"

namespace game {

void SelfTurningLevel::startCue(int w) {
    if (!selfTurning(w)) return LevelTemplate::startCue(w);
    watcher(w)->gotoAndPlay(2);
}

bool SelfTurningLevel::watcherTurns(int w) const { return selfTurning(w) || LevelTemplate::watcherTurns(w); }

// His own clip already stands on its looking frame.
int SelfTurningLevel::lookingFrame(int w) const { return selfTurning(w) ? 0 : LevelTemplate::lookingFrame(w); }

}  // namespace game
