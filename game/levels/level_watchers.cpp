// Watch cues, watchers turning to look and being tapped back.
#include <cmath>

#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

void LevelTemplate::cueTick() {
    if (currentLabel() != "play" || paused_) return;
    if (!phaseRow() || nextCue_ < 0 || nextCue_ >= static_cast<int>(cueOrder_.size())) return;
    startCue(cueOrder_[static_cast<std::size_t>(nextCue_)]);
    runtime().clearInterval(cueTimer_);
    cueTimer_ = 0;
}

void LevelTemplate::startCue(int w) {
    if (w < 1 || w > 4) return;
    eng::Clip& cue = *parts_.cue;
    const eng::Point& spot = data_.cueSpots[static_cast<std::size_t>(w - 1)];
    cue.x = spot.x;
    cue.y = spot.y;
    cue.gotoAndPlay(2);
}

void LevelTemplate::cueEnded() {
    if (!whole_) return;
    parts_.cue->x = data_.screen.cuePark.x;
    parts_.cue->y = data_.screen.cuePark.y;
    // A cue that ends after its phase was won, the last one included, turns the first watcher of
    // that phase's order (the count went back to 0); a level that was left turns nobody.
    if (!active() || nextCue_ < 0 || nextCue_ >= static_cast<int>(cueOrder_.size())) return;
    const int w = cueOrder_[static_cast<std::size_t>(nextCue_)];
    cueEnding(w);
    eng::Clip* turned = watcher(w);
    if (!turned || !watcherTurns(w)) return;
    watcherLooking_ = true;
    lastTurned_ = w;
    if (const int f = lookingFrame(w)) turned->gotoAndStop(f);
    hit(w)->pointerLook = true;
    hit(w)->on(eng::PointerKind::Press, this, &LevelTemplate::onWatcherTapped);
    nextCue_ += 1;
    if (nextCue_ >= static_cast<int>(cueOrder_.size())) nextCue_ = 0;
}

void LevelTemplate::disarm(eng::Clip& target) {
    target.pointerLook = false;
    target.off(eng::PointerKind::Press, this, &LevelTemplate::onWatcherTapped);
}

void LevelTemplate::onWatcherTapped(eng::PointerEvent& e) {
    const PhaseRow* r = phaseRow();
    if (!r) return;
    if (watcherLooking_ && currentLabel() == "play") {
        // The one who turned last turns back, whichever armed watcher was tapped.
        if (eng::Clip* turned = watcher(lastTurned_)) {
            turnBack(*turned, lastTurned_);
            disarm(*hit(lastTurned_));
        }
        watcherLooking_ = false;
        if (data_.tappedHitDisarmed && e.currentTarget) disarm(*e.currentTarget);
    }
    scheduleCue(nextCueDelayMs(*r));
}

void LevelTemplate::scheduleCue(double ms) {
    runtime().clearInterval(cueTimer_);
    cueTimer_ = runtime().setInterval(this, ms, [this] { cueTick(); });
}

void LevelTemplate::turnBack(eng::Clip& watcher, int) { watcher.gotoAndStop(1); }

bool LevelTemplate::watcherTurns(int w) const {
    eng::Clip* turning = watcher(w);
    return turning && turning->currentFrame() == 1;
}

double LevelTemplate::nextCueDelayMs(const PhaseRow& r) {
    // Whole units (seconds, unless a walking level says otherwise), halves rounding up.
    eng::Random* rnd = runtime().services().random;
    const double u = rnd ? rnd->next() : 0;
    return std::floor(u * r.cueSpread + r.cueWait + 0.5) * data_.cueUnitMs;
}

}  // namespace game
