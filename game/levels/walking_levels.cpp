#include "game/levels/walking_levels.hpp"

#include <cmath>

#include "game/nature/random_number.hpp"

namespace game {

void WalkingLevel::afterPhaseStart() {
    if (eng::Random* rnd = runtime().services().random)
        manArray1 = nature::randomNumber::randomize(*rnd, nature::randomNumber::generateRandom(*rnd, 1, 4));
}

void WalkingLevel::startCue(int w) {
    if (eng::Random* rnd = runtime().services().random) manArray1 = nature::randomNumber::randomize(*rnd, manArray1);
    if (w < 1 || w > 4) return;
    if (way(w) == WalkWay::Stands) return LevelTemplate::startCue(w);
    eng::Clip* walker = man(w);
    if (!walker) return;
    manmc = walker;
    switch (way(w)) {
        case WalkWay::Left: mkvar1 = false; break;
        case WalkWay::Right: mkvar1 = true; break;
        default: mkvar1 = !mkvar1; break;
    }
    walker->visible = true;
    walker->x = mkvar1 ? kEnterLeftX : kEnterRightX;
    mymanvar = false;
    const int pick = manArray1.empty() ? 1 : manArray1.front();
    const double delay = manArray[static_cast<std::size_t>(pick < 1 || pick > 4 ? 1 : pick)];
    // One walk delay at a time: it is held by one id.
    runtime().clearInterval(setin);
    setin = runtime().setInterval(this, delay, [this] { fun1(); });
    startWalk();
}

void WalkingLevel::fun1() {
    runtime().clearInterval(setin);
    setin = 0;
    if (eng::Clip* walker = manmc.get())
        if (eng::Clip* cue = walker->getChildByName("ind_mc")) cue->gotoAndPlay(2);
}

void WalkingLevel::startWalk() { runtime().addFrameHandler(this, &WalkingLevel::goobj1); }
void WalkingLevel::stopWalk() { runtime().removeFrameHandler(this, &WalkingLevel::goobj1); }

void WalkingLevel::goobj1() {
    eng::Clip* walker = manmc.get();
    if (!walker) return stopWalk();
    walker->x += mkvar1 ? kWalkStep : -kWalkStep;
    // Only the mark on the side he walks to counts.
    eng::Clip* mark = getChildByName(mkvar1 ? "bl1" : "bl2");
    if (mark && walker->hitTestObject(*mark)) {
        walker->visible = false;
        stopWalk();
        if (!mymanvar) ranfunman();
        mymanvar = true;
    }
    if (mymanvar) stopWalk();
}

void WalkingLevel::cueEnding(int w) {
    if (way(w) != WalkWay::Stands) stopWalk();
}

bool WalkingLevel::watcherTurns(int w) const {
    // A walker who has already left is out of sight: he cannot be tapped, so he does not look.
    if (way(w) != WalkWay::Stands)
        if (eng::Clip* walker = man(w); walker && !walker->visible) return false;
    return LevelTemplate::watcherTurns(w);
}

void WalkingLevel::charInFun3(eng::PointerEvent& e) {
    // Only a look is answered; a press on a hit left armed while nobody looks schedules nothing.
    if (!caughtVar || currentLabel() != "play" || !row()) return;
    LevelTemplate* self = this;
    auto disarm = [self](eng::Clip* hit) {
        if (!hit) return;
        hit->pointerLook = false;
        hit->off(eng::PointerKind::Press, self, &LevelTemplate::charInFun3);
    };
    eng::Clip* watcher = man(valustor);
    if (watcher) {
        turnBack(*watcher, valustor);
        disarm(watcher->getChildByName("hit"));
    }
    caughtVar = false;
    disarm(e.currentTarget);
    if (valustor >= 1 && valustor <= 4 && way(valustor) == WalkWay::Stands) return ranfunman();
    if (manmc.get()) startWalk();
}

void WalkingLevel::ranfunman() {
    const PhaseRow* r = row();
    if (!r) return;
    eng::Random* rnd = runtime().services().random;
    const double u = rnd ? rnd->next() : 0;
    const double n = std::floor(u * r->maxTime + r->charCnt + 0.5);
    runtime().clearInterval(setId3);
    setId3 = runtime().setInterval(this, n * data().cueUnitMs, [this] { manRanFun(); });
}

void WalkingLevel::resetchar() {
    // A walker cue already under way plays on: its end still turns him.
    stopWalk();
    runtime().clearInterval(setin);
    setin = 0;
    LevelTemplate::resetchar();
}

void WalkingLevel::yesfun(eng::PointerEvent& e) {
    // Nothing walks on, and no walk delay is left pending, on a level that is left.
    if (active()) resetchar();
    LevelTemplate::yesfun(e);
}

}  // namespace game
