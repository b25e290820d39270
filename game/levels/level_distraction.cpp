// The distraction: started by the countdown, tapped away, or sent off when it reached the couple.
#include "game/levels/level_template.hpp"

namespace game {

void LevelTemplate::distractionTick() {
    eng::Clip* bird = distraction();
    if (data_.distraction == DistractionKind::None || !bird) return;
    if ((phase != 1 && phase != 3) || secondsLeft != 30) return;
    if (data_.distraction == DistractionKind::Flying) bird->gotoAndPlay(3);
    else bird->gotoAndStop(2);
    bird->pointerLook = true;
    bird->on(eng::PointerKind::Press, this, &LevelTemplate::onDistractionTapped);
}

void LevelTemplate::disarmDistraction() {
    if (eng::Clip* bird = distraction()) {
        bird->pointerLook = false;
        bird->off(eng::PointerKind::Press, this, &LevelTemplate::onDistractionTapped);
    }
}

void LevelTemplate::onDistractionTapped(eng::PointerEvent&) {
    eng::Clip* bird = distraction();
    // Stacked above the shield, it too waits while the home dialog is open.
    if (!bird || homeOpen_) return;
    if (data_.distraction == DistractionKind::Catching) watcherLooking = false;
    bird->gotoAndStop(1);
    disarmDistraction();
    showShield(false);
}

void LevelTemplate::sendDistractionAway() {
    eng::Clip* bird = distraction();
    if (!active() || !bird) return;
    if (data_.distraction == DistractionKind::Flying) {
        bird->gotoAndPlay(data_.flyOffFrame);
        disarmDistraction();
        if (data_.hideShieldAtFlyOff)
            showShield(false);
    } else if (data_.distraction == DistractionKind::Catching) {
        bird->gotoAndStop(1);
        disarmDistraction();
        showShield(false);
    }
}

}  // namespace game
