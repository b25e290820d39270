// The switches of the later levels: the watcher reset, the busy fourth watcher and the extra
// life kept on top. The tapped hit's disarm lives with the tap itself (level_watchers.cpp).
#include "game/levels/level_template.hpp"

namespace game {

void LevelTemplate::resetWatchers() {
    for (int w = 1; w <= 4; ++w)
        if (eng::Clip* c = watcher(w)) c->gotoAndStop(1);
    // Stopped where it stands: a cue under way never reaches its end, so nobody turns.
    if (eng::Clip* cue = getChildByName("indicator_mc")) cue->gotoAndStop(1);
    runtime().clearInterval(cueTimer);
    cueTimer = 0;
}

void LevelTemplate::phaseEnded() {
    if (data_.watcherReset) resetWatchers();
}

void LevelTemplate::beforeLivesIn() {
    if (!data_.busyWatcher) return;
    if (eng::Clip* w = watcher(4)) w->gotoAndPlay(2);
}

void LevelTemplate::raiseExtraLife(eng::Clip& extra) {
    if (data_.extraLifeOnTop) bringToFront(&extra);
}

}  // namespace game
