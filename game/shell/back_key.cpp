// The device's back key never leaves the game at once: it opens a dialog asking whether to quit.
#include "main.hpp"
#include "engine/log.hpp"

namespace game {

namespace {
constexpr double kOpenX = 540.2, kOpenY = 321.7;  // where the dialog shows
constexpr double kAwayY = 1500;                    // where it waits out of sight
}  // namespace

void MainClip::onKey(eng::KeyEvent& e) {
    if (e.key != eng::Key::Back) return;
    e.preventDefault();
    eng::Clip* dialog = quitDialog();
    if (!dialog) {
        eng::logWarning("back key", "no quit dialog on this screen");
        return;
    }
    // Opening again during a fade takes the fade over, so it neither dims nor hides the dialog.
    ++dialogSeq_;
    runtime().tween(*dialog, {.seconds = 0, .to = {{eng::Prop::Alpha, 1}}});
    dialog->alpha = 1;
    dialog->visible = true;
    dialog->x = kOpenX;
    dialog->y = kOpenY;
    if (eng::Clip* b = dialog->getChildByName("yes_btn")) {
        b->on(eng::PointerKind::Press, this, &MainClip::onQuitYes);
        b->pointerLook = true;
    }
    if (eng::Clip* b = dialog->getChildByName("no_btn")) {
        b->on(eng::PointerKind::Press, this, &MainClip::onQuitNo);
        b->pointerLook = true;
    }
}

void MainClip::onQuitYes(eng::PointerEvent&) {
    stopSound();
    // The game ends here: what the phase panels saved since the last flush is kept.
    flushRecord();
    if (auto* app = runtime().services().app) app->exit();
}

void MainClip::onQuitNo(eng::PointerEvent&) {
    eng::Clip* dialog = quitDialog();
    if (!dialog) return;
    const int seq = ++dialogSeq_;
    eng::Ref<eng::Clip> ref(dialog);
    runtime().tween(*dialog, {.seconds = 0.7, .to = {{eng::Prop::Alpha, 0}}, .onComplete = [this, ref, seq] {
                                  eng::Clip* d = ref.get();
                                  if (!d || seq != dialogSeq_) return;  // opened again meanwhile
                                  d->visible = false;
                                  d->y = kAwayY;
                              },
                              .caller = this});
}

}  // namespace game
