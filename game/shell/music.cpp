// The background tune, the mute switches and the application's activation.
#include "main.hpp"

namespace game {

namespace {
constexpr int kEndless = 2147483647;  // the loop count of the tune: 2^31 - 1
}

void main::startMusicLoop() {
    auto* s = runtime().services().sound;
    if (!s) return;
    // Whatever path starts the tune (an activate with no deactivate before it, say), only one
    // loop ever plays.
    s->stopAll();
    bgchannel = s->play(bgsndobj, kEndless);
}

void main::stopAllSound() {
    if (auto* s = runtime().services().sound) s->stopAll();
}

void main::mute_fun(eng::PointerEvent& e) {
    eng::Clip* sw = e.currentTarget;
    if (!sw) return;
    if (sw->currentFrame() == 1) {
        pauseSoundVar = true;
        stopAllSound();
        sw->gotoAndStop(2);
        mv = true;
    } else if (sw->currentFrame() == 2) {
        pauseSoundVar = false;
        startMusicLoop();
        sw->gotoAndStop(1);
        mv = false;
    }
}

void main::onActivate() {
    if (!pauseSoundVar) startMusicLoop();
    gamePauseVar = false;
}

void main::onDeactivate() {
    stopAllSound();
    gamePauseVar = true;
}

}  // namespace game
