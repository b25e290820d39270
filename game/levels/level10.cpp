#include "game/levels/level10.hpp"

namespace game {

void level10::afterPhaseStart() {
    // In phase 4 he is seen, so he moves from the moment the phase starts.
    if (levels == 4)
        if (eng::Clip* w = man(4)) w->gotoAndPlay(2);
}

void level10::beforeLivesIn() {
    if (eng::Clip* w = man(4)) w->gotoAndPlay(2);
}

bool level10::watcherTurns(int w) const { return w == 4 ? man(4) != nullptr : LevelTemplate::watcherTurns(w); }

int level10::lookingFrame(int w) const { return w == 4 ? kLookingFrame : LevelTemplate::lookingFrame(w); }

void level10::turnBack(eng::Clip& watcher, int w) {
    if (w == 4) return watcher.gotoAndPlay(2);
    LevelTemplate::turnBack(watcher, w);
}

}  // namespace game
