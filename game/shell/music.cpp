// The background tune, the mute switches and the application's activation.
#include "main.hpp"

namespace game {

namespace {
constexpr int kEndless = 2147483647;  // the loop count of the tune: 2^31 - 1
}

void MainClip::startMusic() {
    auto* s = runtime().services().sound;
    if (!s) return;
    // Whatever path starts the tune (an activate with no deactivate before it, say), only one
    // loop ever plays.
    s->stopAll();
    tuneChannel_ = s->play(tune_, kEndless);
}

void MainClip::stopSound() {
    if (auto* s = runtime().services().sound) s->stopAll();
}

void MainClip::onMutePressed(eng::PointerEvent& e) {
    if (e.currentTarget) toggleMute(*e.currentTarget);
}

void MainClip::toggleMute(eng::Clip& sw) {
    if (sw.currentFrame() == 1) {
        muted_ = true;
        stopSound();
        sw.gotoAndStop(2);
    } else if (sw.currentFrame() == 2) {
        muted_ = false;
        startMusic();
        sw.gotoAndStop(1);
    }
}

void MainClip::onActivate() {
    if (!muted_) startMusic();
    inBackground_ = false;
}

void MainClip::onDeactivate() {
    stopSound();
    inBackground_ = true;
}

}  // namespace game
