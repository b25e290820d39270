// The home button and its dialog, and the pause toggle.
#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

void LevelTemplate::showShield(bool shown) {
    eng::Clip* s = shield();
    if (!s || (!shown && homeOpen_)) return;
    s->visible = shown;
}

void LevelTemplate::onHome(eng::PointerEvent&) {
    if (!active()) return;
    eng::Clip* dialog = getChildByName("home_p");
    homeOpen_ = true;
    showShield(true);
    if (dialog) dialog->visible = true;
    // A second press while the dialog is open must not forget that the first one stopped it.
    homeStoppedCountdown_ = homeStoppedCountdown_ || runtime().timerActive(countdownTimer);
    runtime().clearInterval(countdownTimer);
    countdownTimer = 0;
    if (!dialog) return;
    moveTo(*dialog, data_.screen.homeDialogShown.x, data_.screen.homeDialogShown.y, 1);
    if (eng::Clip* yes = dialog->getChildByName("yes_btn")) {
        yes->pointerLook = true;
        yes->on(eng::PointerKind::Press, this, &LevelTemplate::onHomeYes);
    }
    if (eng::Clip* no = dialog->getChildByName("no_btn")) {
        no->pointerLook = true;
        no->on(eng::PointerKind::Press, this, &LevelTemplate::onHomeNo);
    }
}

void LevelTemplate::onHomeYes(eng::PointerEvent&) {
    if (!active()) return;
    LevelHost* m = host();
    stopPhaseActivity();
    eng::Clip* mute = getChildByName("mute_mc");
    if (m && mute && mute->currentFrame() == 1) m->stopSound();
    homeOpen_ = false;
    showShield(false);
    if (eng::Clip* dialog = getChildByName("home_p")) dialog->visible = false;
    if (m) m->holdTotalClock();
    stopTotalClock();
    left_ = true;
    runtime().setTimeout(this, 300, [this] { toTitle(); });
}

void LevelTemplate::toTitle() {
    if (LevelHost* m = host()) m->toTitle();
}

void LevelTemplate::onHomeNo(eng::PointerEvent&) {
    if (!active()) return;
    eng::Clip* dialog = getChildByName("home_p");
    homeOpen_ = false;
    showShield(false);
    if (dialog) {
        dialog->visible = false;
        runtime().tween(*dialog, {.seconds = 1,
                                  .to = {{eng::Prop::X, data_.screen.homeDialogHidden.x},
                                         {eng::Prop::Y, data_.screen.homeDialogHidden.y}},
                                  .ease = eng::Ease::BounceIn});
    }
    if (homeStoppedCountdown_) startCountdown();
    homeStoppedCountdown_ = false;
}

void LevelTemplate::onPause(eng::PointerEvent&) { togglePause(); }

void LevelTemplate::onMutePressed(eng::PointerEvent& e) {
    if (LevelHost* h = host(); h && e.currentTarget) h->toggleMute(*e.currentTarget);
}

void LevelTemplate::togglePause() {
    if (!paused) {
        LevelHost* m = host();
        eng::Clip* couple = this->couple();
        if (couple && (couple->currentFrame() == 1 || couple->currentFrame() == 2)) {
            runtime().clearInterval(heartTimer);
            heartTimer = 0;
            couple->gotoAndStop(1);
        }
        if (eng::Clip* overlay = getChildByName("pauseBg_mc")) overlay->visible = true;
        paused = true;
        if (m) m->stopSound();
        runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
    } else {
        resume();
    }
}

void LevelTemplate::resume() {
    if (LevelHost* m = host(); m && !m->muted()) {
        m->stopSound();
        m->startMusic();
    }
    if (eng::Clip* overlay = getChildByName("pauseBg_mc")) overlay->visible = false;
    paused = false;
}

}  // namespace game
