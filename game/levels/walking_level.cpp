#include "game/levels/walking_level.hpp"

#include "game/shuffle/shuffle.hpp"

namespace game {

// The walk delays' order is drawn before the template's phase start draws the cue order.
void WalkingLevel::beforePhaseStart() {
    eng::Random* rnd = runtime().services().random;
    if (!rnd) return;
    shuffle::shuffleRange(*rnd, 1, 4, walkDelayOrder);
    shuffle::shuffleList(*rnd, walkDelayOrder);
}

void WalkingLevel::startCue(int w) {
    if (eng::Random* rnd = runtime().services().random) shuffle::shuffleList(*rnd, walkDelayOrder);
    if (w < 1 || w > 4) return;
    if (way(w) == WalkWay::Stands) return LevelTemplate::startCue(w);
    eng::Clip* walker = watcher(w);
    if (!walker) return;
    cuedWalker = walker;
    switch (way(w)) {
        case WalkWay::Left: walkingRight = false; break;
        case WalkWay::Right: walkingRight = true; break;
        default: walkingRight = !walkingRight; break;
    }
    walker->visible = true;
    walker->x = walkingRight ? kEnterLeftX : kEnterRightX;
    walkerGone = false;
    const int pick = walkDelayOrder.empty() ? 1 : walkDelayOrder.front();
    const double delay = walkDelays[static_cast<std::size_t>(pick < 1 || pick > 4 ? 1 : pick)];
    // One walk delay at a time: it is held by one id.
    runtime().clearInterval(walkDelayTimer);
    walkDelayTimer = runtime().setInterval(this, delay, [this] { playWalkerCue(); });
    startWalk();
}

void WalkingLevel::playWalkerCue() {
    runtime().clearInterval(walkDelayTimer);
    walkDelayTimer = 0;
    if (eng::Clip* walker = cuedWalker.get())
        for (std::size_t i = 0; i < parts().watchers.size(); ++i)
            if (parts().watchers[i] == walker && parts().walkerCues[i]) parts().walkerCues[i]->gotoAndPlay(2);
}

void WalkingLevel::startWalk() { runtime().addFrameHandler(this, &WalkingLevel::walkStep); }
void WalkingLevel::stopWalk() { runtime().removeFrameHandler(this, &WalkingLevel::walkStep); }

void WalkingLevel::walkStep() {
    eng::Clip* walker = cuedWalker.get();
    if (!walker) return stopWalk();
    walker->x += walkingRight ? kWalkStep : -kWalkStep;
    // Only the mark on the side he walks to counts.
    eng::Clip& mark = walkingRight ? *parts().exitRight : *parts().exitLeft;
    if (walker->hitTestObject(mark)) {
        walker->visible = false;
        stopWalk();
        if (!walkerGone) scheduleNextCue();
        walkerGone = true;
    }
    if (walkerGone) stopWalk();
}

void WalkingLevel::cueEnding(int w) {
    if (way(w) != WalkWay::Stands) stopWalk();
}

bool WalkingLevel::watcherTurns(int w) const {
    // A walker who has already left is out of sight: he cannot be tapped, so he does not look.
    if (way(w) != WalkWay::Stands)
        if (eng::Clip* walker = watcher(w); walker && !walker->visible) return false;
    return LevelTemplate::watcherTurns(w);
}

void WalkingLevel::onWatcherTapped(eng::PointerEvent& e) {
    // Only a look is answered; a press on a hit left armed while nobody looks schedules nothing.
    const int w = lastTurned();
    if (!watcherLooking() || currentLabel() != "play" || !phaseRow()) return;
    if (eng::Clip* turned = watcher(w)) {
        turnBack(*turned, w);
        disarm(*hit(w));
    }
    setWatcherLooking(false);
    if (e.currentTarget) disarm(*e.currentTarget);
    if (w >= 1 && w <= 4 && way(w) == WalkWay::Stands) return scheduleNextCue();
    if (cuedWalker.get()) startWalk();
}

void WalkingLevel::scheduleNextCue() {
    const PhaseRow* r = phaseRow();
    if (!r) return;
    scheduleCue(nextCueDelayMs(*r));
}

void WalkingLevel::resetWatchers() {
    // A walker cue already under way plays on: its end still turns him.
    stopWalk();
    runtime().clearInterval(walkDelayTimer);
    walkDelayTimer = 0;
    LevelTemplate::resetWatchers();
}

void WalkingLevel::onHomeYes(eng::PointerEvent& e) {
    // Nothing walks on, and no walk delay is left pending, on a level that is left.
    if (active()) resetWatchers();
    LevelTemplate::onHomeYes(e);
}

}  // namespace game
