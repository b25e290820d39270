#include "game/levels/level13.hpp"

namespace game {

void level13::startCue(int w) {
    if (!selfTurning(w)) return LevelTemplate::startCue(w);
    if (eng::Clip* watcher = man(w)) watcher->gotoAndPlay(2);
}

bool level13::watcherTurns(int w) const { return selfTurning(w) ? man(w) != nullptr : LevelTemplate::watcherTurns(w); }

// His own clip already stands on its looking frame.
int level13::lookingFrame(int w) const { return selfTurning(w) ? 0 : LevelTemplate::lookingFrame(w); }

}  // namespace game
