// The switches of the later levels: the watcher reset, the busy fourth watcher and the extra
// life kept on top. The tapped hit's disarm lives with the tap itself (level_watchers.cpp).
#include "game/levels/level_template.hpp"

namespace game {

void LevelTemplate::resetWatchers() {
    for (eng::Clip* w : parts_.watchers) w->gotoAndStop(1);
    // Stopped where it stands: a cue under way never reaches its end, so nobody turns.
    parts_.cue->gotoAndStop(1);
    runtime().clearInterval(cueTimer_);
    cueTimer_ = 0;
}

void LevelTemplate::phaseEnded() {
    if (data_.watcherReset) resetWatchers();
}

void LevelTemplate::beforeLivesIn() {
    if (!data_.busyWatcher) return;
    watcher(4)->gotoAndPlay(2);
}

void LevelTemplate::raiseExtraLife(eng::Clip& extra) {
    if (data_.extraLifeOnTop) bringToFront(&extra);
}

}  // namespace game
