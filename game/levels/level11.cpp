#include "game/levels/level11.hpp"

namespace game {

void level11::stopCell() {
    if (eng::Clip* cell = getChildByName("cell")) cell->gotoAndStop(1);
}

void level11::afterPhaseStart() { stopCell(); }

void level11::startCue(int w) {
    // The ring is never called off: a pause or the phase's end in that half second lets it ring.
    if (w == 1)
        runtime().setTimeout(this, kCellDelayMs, [this] {
            if (eng::Clip* cell = getChildByName("cell")) cell->gotoAndPlay(2);
        });
    LevelTemplate::startCue(w);
}

void level11::turnBack(eng::Clip& watcher, int w) {
    LevelTemplate::turnBack(watcher, w);
    if (w == 1) stopCell();
}

}  // namespace game
