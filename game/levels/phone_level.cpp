#include "game/levels/phone_level.hpp"

namespace game {

void PhoneLevel::stopPhone() { parts().phone->gotoAndStop(1); }

void PhoneLevel::afterPhaseStart() { stopPhone(); }

void PhoneLevel::startCue(int w) {
    // The ring is never called off: a pause or the phase's end in that half second lets it ring.
    if (w == 1)
        runtime().setTimeout(this, kPhoneRingDelayMs, [this] { parts().phone->gotoAndPlay(2); });
    LevelTemplate::startCue(w);
}

void PhoneLevel::turnBack(eng::Clip& watcher, int w) {
    LevelTemplate::turnBack(watcher, w);
    if (w == 1) stopPhone();
}

}  // namespace game
