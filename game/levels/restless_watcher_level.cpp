#include "game/levels/restless_watcher_level.hpp"

namespace game {

void RestlessWatcherLevel::afterPhaseStart() {
    // In phase 4 he is seen, so he moves from the moment the phase starts.
    if (phase() == 4) watcher(4)->gotoAndPlay(2);
}

void RestlessWatcherLevel::beforeLivesIn() { watcher(4)->gotoAndPlay(2); }

// Whatever he is doing, his cue's end catches him.
bool RestlessWatcherLevel::watcherTurns(int w) const { return w == 4 || LevelTemplate::watcherTurns(w); }

int RestlessWatcherLevel::lookingFrame(int w) const { return w == 4 ? kLookingFrame : LevelTemplate::lookingFrame(w); }

void RestlessWatcherLevel::turnBack(eng::Clip& watcher, int w) {
    if (w == 4) return watcher.gotoAndPlay(2);
    LevelTemplate::turnBack(watcher, w);
}

}  // namespace game
