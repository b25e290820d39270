// The home button and its dialog, the pause toggle and the mute switch.
#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

// Hiding is ignored while the home dialog is open, so both of its answers clear homeOpen_ before
// they call this with false.
void LevelTemplate::showShield(bool shown) {
    if (!shown && homeOpen_) return;
    shield().visible = shown;
}

void LevelTemplate::onHome(eng::PointerEvent&) {
    if (!active()) return;
    eng::Clip& dialog = *parts_.homeDialog;
    homeOpen_ = true;
    showShield(true);
    dialog.visible = true;
    // A second press while the dialog is open must not forget that the first one stopped it.
    homeStoppedCountdown_ = homeStoppedCountdown_ || runtime().timerActive(countdownTimer_);
    // The countdown stops while the dialog is up. homeStoppedCountdown_ was taken first, because
    // after this the timer no longer shows as active.
    runtime().clearInterval(countdownTimer_);
    countdownTimer_ = 0;
    moveTo(dialog, data_.screen.homeDialogShown.x, data_.screen.homeDialogShown.y, 1);
    parts_.homeYes->pointerLook = true;
    parts_.homeYes->on(eng::PointerKind::Press, this, &LevelTemplate::onHomeYes);
    parts_.homeNo->pointerLook = true;
    parts_.homeNo->on(eng::PointerKind::Press, this, &LevelTemplate::onHomeNo);
}

// Stops the phase, the sound and the total-time clock at once, then goes to the title 300 ms
// later.
void LevelTemplate::onHomeYes(eng::PointerEvent&) {
    if (!active()) return;
    LevelHost* m = host();
    stopPhaseActivity();
    if (m && parts_.mute.clip->currentFrame() == 1) m->stopSound();
    homeOpen_ = false;
    showShield(false);
    parts_.homeDialog->visible = false;
    if (m) m->holdTotalClock();
    stopTotalClock();
    left_ = true;
    runtime().setTimeout(this, 300, [this] { toTitle(); });
}

void LevelTemplate::toTitle() {
    if (LevelHost* m = host()) m->toTitle();
}

// Closes the dialog and puts the level back as it was.
void LevelTemplate::onHomeNo(eng::PointerEvent&) {
    if (!active()) return;
    eng::Clip& dialog = *parts_.homeDialog;
    homeOpen_ = false;
    // A panel that came in while the dialog was open keeps the level under its shield.
    if (!panelUp_ && !failedPanelWaiting_) showShield(false);
    dialog.visible = false;
    runtime().tween(dialog, {.seconds = 1,
                             .to = {{eng::Prop::X, data_.screen.homeDialogHidden.x}, {eng::Prop::Y, data_.screen.homeDialogHidden.y}},
                             .ease = eng::Ease::BounceIn});
    // Restarts the countdown only if the dialog stopped it; one that was not running at the press
    // stays stopped.
    if (homeStoppedCountdown_) startCountdown();
    homeStoppedCountdown_ = false;
    // A failed panel held back by the dialog is shown last, once homeOpen_ is false and the dialog
    // is hidden.
    if (failedPanelWaiting_) showFailedPanel();
}

void LevelTemplate::onPause(eng::PointerEvent&) { togglePause(); }

void LevelTemplate::onMutePressed(eng::PointerEvent& e) {
    if (LevelHost* h = host(); h && e.currentTarget) h->toggleMute(*e.currentTarget);
}

// The countdown timer is left running; countdownTick sees paused_ and takes no second off.
void LevelTemplate::togglePause() {
    if (paused_) return resume();
    // Paused mid-kiss, the couple lets go.
    if (couple().currentFrame() == 1 || couple().currentFrame() == 2) {
        stopHearts();
        couple().gotoAndStop(1);
    }
    parts_.pauseOverlay->visible = true;
    paused_ = true;
    if (LevelHost* m = host()) m->stopSound();
    // resume() does not add kissTick back, so a kiss cut off by the pause does not go on by
    // itself.
    runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
}

// Sound is stopped before the music starts, so nothing still playing runs on under it. When muted,
// neither call is made.
void LevelTemplate::resume() {
    if (LevelHost* m = host(); m && !m->muted()) {
        m->stopSound();
        m->startMusic();
    }
    parts_.pauseOverlay->visible = false;
    paused_ = false;
}

}  // namespace game
