// The home button and its dialog, and the pause toggle.
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

void LevelTemplate::showShield(bool shown) {
    eng::Clip* s = action_mc();
    if (!s || (!shown && homeOpen_)) return;
    s->visible = shown;
}

void LevelTemplate::homefun(eng::PointerEvent&) {
    if (!active()) return;
    eng::Clip* dialog = getChildByName("home_p");
    homeOpen_ = true;
    showShield(true);
    if (dialog) dialog->visible = true;
    // A second press while the dialog is open must not forget that the first one stopped it.
    homeStoppedCountdown_ = homeStoppedCountdown_ || runtime().timerActive(timeId);
    runtime().clearInterval(timeId);
    timeId = 0;
    if (!dialog) return;
    moveTo(*dialog, data_.screen.homeDialogShown.x, data_.screen.homeDialogShown.y, 1);
    if (eng::Clip* yes = dialog->getChildByName("yes_btn")) {
        yes->pointerLook = true;
        yes->on(eng::PointerKind::Press, this, &LevelTemplate::yesfun);
    }
    if (eng::Clip* no = dialog->getChildByName("no_btn")) {
        no->pointerLook = true;
        no->on(eng::PointerKind::Press, this, &LevelTemplate::nofun);
    }
}

void LevelTemplate::yesfun(eng::PointerEvent&) {
    if (!active()) return;
    main* m = mainClip();
    clearListener();
    eng::Clip* mute = getChildByName("mute_mc");
    if (m && mute && mute->currentFrame() == 1) m->stopAllSound();
    homeOpen_ = false;
    showShield(false);
    if (eng::Clip* dialog = getChildByName("home_p")) dialog->visible = false;
    if (m) {
        m->stop_var = true;
        runtime().clearInterval(m->tid);
        m->tid = 0;
    }
    left_ = true;
    runtime().setTimeout(this, 300, [this] { nextfunc(); });
}

void LevelTemplate::nextfunc() {
    if (main* m = mainClip()) m->gotoAndStop("start");
}

void LevelTemplate::nofun(eng::PointerEvent&) {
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

void LevelTemplate::pauseEnableFun(eng::PointerEvent&) { pauseFunction(); }

void LevelTemplate::pauseFunction() {
    if (!pauseVar) {
        main* m = mainClip();
        eng::Clip* couple = char_mc();
        if (couple && (couple->currentFrame() == 1 || couple->currentFrame() == 2)) {
            runtime().clearInterval(cid);
            cid = 0;
            couple->gotoAndStop(1);
        }
        if (eng::Clip* overlay = getChildByName("pauseBg_mc")) overlay->visible = true;
        pauseVar = true;
        if (m) m->stopAllSound();
        runtime().removeFrameHandler(this, &LevelTemplate::loaderFun);
    } else {
        resume();
    }
}

void LevelTemplate::resume() {
    if (main* m = mainClip(); m && !m->mv) {
        m->stopAllSound();
        m->startMusicLoop();
    }
    if (eng::Clip* overlay = getChildByName("pauseBg_mc")) overlay->visible = false;
    pauseVar = false;
}

}  // namespace game
