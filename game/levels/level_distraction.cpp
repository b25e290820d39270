// The distraction: started by the countdown, tapped away, or sent off when it reached the couple.
#include "game/levels/level_template.hpp"

namespace game {

void LevelTemplate::distractionTick() {
    eng::Clip* bird = bird_mc();
    if (data_.distraction == DistractionKind::None || !bird) return;
    if ((levels != 1 && levels != 3) || timerCnt != 30) return;
    if (data_.distraction == DistractionKind::Flying) bird->gotoAndPlay(3);
    else bird->gotoAndStop(2);
    bird->pointerLook = true;
    bird->on(eng::PointerKind::Press, this, &LevelTemplate::birdFun);
}

void LevelTemplate::disarmBird() {
    if (eng::Clip* bird = bird_mc()) {
        bird->pointerLook = false;
        bird->off(eng::PointerKind::Press, this, &LevelTemplate::birdFun);
    }
}

void LevelTemplate::birdFun(eng::PointerEvent&) {
    eng::Clip* bird = bird_mc();
    // Stacked above the shield, it too waits while the home dialog is open.
    if (!bird || homeOpen_) return;
    if (data_.distraction == DistractionKind::Catching) caughtVar = false;
    bird->gotoAndStop(1);
    disarmBird();
    showShield(false);
}

void LevelTemplate::charfunction() {
    eng::Clip* bird = bird_mc();
    if (!active() || !bird) return;
    if (data_.distraction == DistractionKind::Flying) {
        bird->gotoAndPlay(data_.flyOffFrame);
        disarmBird();
        if (data_.hideShieldAtFlyOff)
            showShield(false);
    } else if (data_.distraction == DistractionKind::Catching) {
        bird->gotoAndStop(1);
        disarmBird();
        showShield(false);
    }
}

}  // namespace game
