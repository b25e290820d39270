#include "game/levels/self_turning_level.hpp"

namespace game {

void SelfTurningLevel::startCue(int w) {
    if (!selfTurning(w)) return LevelTemplate::startCue(w);
    if (eng::Clip* watcher = this->watcher(w)) watcher->gotoAndPlay(2);
}

bool SelfTurningLevel::watcherTurns(int w) const { return selfTurning(w) ? watcher(w) != nullptr : LevelTemplate::watcherTurns(w); }

// His own clip already stands on its looking frame.
int SelfTurningLevel::lookingFrame(int w) const { return selfTurning(w) ? 0 : LevelTemplate::lookingFrame(w); }

}  // namespace game
