// The distraction: started by the countdown, tapped away, or sent off when it reached the couple.
// A level has one when its row of the level table says so; it is then among its parts.
#include "game/levels/level_template.hpp"

namespace game {

void LevelTemplate::distractionTick() {
    if (data_.distraction == DistractionKind::None) return;
    if ((phase_ != 1 && phase_ != 3) || secondsLeft_ != 30) return;
    eng::Clip& bird = *parts_.distraction;
    if (data_.distraction == DistractionKind::Flying) bird.gotoAndPlay(3);
    else bird.gotoAndStop(2);
    bird.pointerLook = true;
    bird.on(eng::PointerKind::Press, this, &LevelTemplate::onDistractionTapped);
}

void LevelTemplate::disarmDistraction() {
    parts_.distraction->pointerLook = false;
    parts_.distraction->off(eng::PointerKind::Press, this, &LevelTemplate::onDistractionTapped);
}

void LevelTemplate::onDistractionTapped(eng::PointerEvent&) {
    // Stacked above the shield, it too waits while the home dialog is open.
    if (data_.distraction == DistractionKind::None || homeOpen_) return;
    if (data_.distraction == DistractionKind::Catching) watcherLooking_ = false;
    parts_.distraction->gotoAndStop(1);
    disarmDistraction();
    showShield(false);
}

void LevelTemplate::sendDistractionAway() {
    if (!active()) return;
    if (data_.distraction == DistractionKind::Flying) {
        parts_.distraction->gotoAndPlay(data_.flyOffFrame);
        disarmDistraction();
        if (data_.hideShieldAtFlyOff) showShield(false);
    } else if (data_.distraction == DistractionKind::Catching) {
        parts_.distraction->gotoAndStop(1);
        disarmDistraction();
        showShield(false);
    }
}

}  // namespace game
