// Frame scripts, the phase start, the tween-in chain and the end of a phase's activity.
#include "game/levels/level_template.hpp"
#include "engine/log.hpp"

#include <optional>

#include "game/shuffle/shuffle.hpp"
#include "game/shell/level_host.hpp"

namespace game {

// Nothing is played from here: the constructor finds the parts and hangs scripts on frames, and
// frame1Script starts the first phase.
LevelTemplate::LevelTemplate(eng::Runtime& rt, const eng::Symbol& symbol, LevelData data)
    : Clip(rt, &symbol), data_(std::move(data)) {
    setName("level" + std::to_string(data_.number));  // reachable as cont_mc.level<n>
    stop();
    const std::string level = "level " + std::to_string(data_.number);
    const std::optional<int> tryFrame = symbol.frameOfLabel("try");
    if (!tryFrame) eng::logWarning("game", level + ": its layout has no frame labelled \"try\"");
    std::vector<std::string> missing;
    whole_ = findLevelParts(*this, data_, parts_, missing);
    // A level with a part missing would fail at some later step, far from the cause: it is not
    // built at all (makeLevel), and says why.
    for (const std::string& m : missing) eng::logError("game", level + " cannot be built: its layout's child " + m);
    // The frame scripts use parts_ without null checks, so a level with a gap gets none; whole_
    // stays false, which also keeps active() false.
    if (!whole_) return;
    addFrameScript(1, [this] { frame1Script(); });
    // Each phase starts again from the frame labelled "try".
    if (tryFrame) addFrameScript(*tryFrame, [this] { tryFrameScript(); });
}

LevelHost* LevelTemplate::host() const { return levelHostOf(*this); }

// phase_ counts from 1 and may run one past the end: with four rows, phase_ 4 gives index 3 and
// phase_ 5 gives null, which callers take as nothing left to play.
const PhaseRow* LevelTemplate::phaseRow() const {
    if (phase_ < 1 || phase_ > data_.phaseCount()) return nullptr;
    return &data_.phases[static_cast<std::size_t>(phase_ - 1)];
}

LevelTemplate* currentLevelOf(const eng::Clip& c) {
    LevelHost* h = levelHostOf(c);
    LevelTemplate* level = h ? h->levelOnPage() : nullptr;
    if (!level || !level->active()) return nullptr;
    for (const eng::Clip* p = &c; p; p = p->parent())
        if (p == level) return level;
    return nullptr;
}

void LevelTemplate::frame1Script() {
    stop();
    // If frame 1 is entered again, started_ keeps the phase from being restarted, while the mute
    // button below is still brought in line with the host.
    if (!started_) {
        started_ = true;
        startPhase();
    }
    LevelHost* m = host();
    if (!m) return;
    if (!m->muted()) {
        parts_.mute.clip->gotoAndStop(1);
    } else {
        m->stopSound();
        parts_.mute.clip->gotoAndStop(2);
    }
}

// Clears the counts that belong to one phase before going to "play", the only label on which
// cueTick lets a cue start.
void LevelTemplate::tryFrameScript() {
    nextCue_ = 0;
    meterSum_ = 0;
    livesLost_ = 0;
    gotoAndStop("play");
}

void LevelTemplate::startPhase() {
    LevelHost* m = host();
    const PhaseRow* r = phaseRow();
    if (!m || !r) return;
    beforePhaseStart();
    // Frame 1 is the idle frame: watcherTurns lets a cue's end turn only a watcher standing there,
    // so one left looking would not turn in the new phase.
    for (int w = 1; w <= lastPhase(); ++w) watcher(w)->gotoAndStop(1);
    parts_.pauseOverlay->visible = false;
    watcherLooking_ = false;
    panelUp_ = false;
    couple().visible = false;
    // First link of a chain run by timeouts and tween ends: meter, lives, buttons, couple, cues.
    // The clocks start with the couple, so the tween-in takes nothing off the countdown.
    runtime().setTimeout(this, 100, [this] { bringMeterIn(); });
    // Phase k shows watchers 1 to k; a three-phase level leaves its fourth watcher as placed.
    for (int w = 1; w <= lastPhase(); ++w) watcher(w)->visible = w <= phase_;
    if (parts_.extraLife) parts_.extraLife->visible = false;
    parts_.pause.clip->pointerLook = true;
    showShield(false);
    // Without a random source cueOrder_ keeps its old content; while it is empty, cueTick finds no
    // place for nextCue_ and starts no cue.
    if (eng::Random* rnd = runtime().services().random)
        shuffle::shuffleRange(*rnd, 1, r->watchers, cueOrder_);
    parts_.resume->pointerLook = true;

    // stopPhaseActivity removes the stage release and pause listeners, which is why they are added
    // at each phase start and not in the constructor.
    runtime().stage().on(eng::PointerKind::Release, this, &LevelTemplate::onReleased);
    parts_.pause.clip->on(eng::PointerKind::Press, this, &LevelTemplate::onPause);
    parts_.mute.clip->pointerLook = true;
    parts_.mute.clip->on(eng::PointerKind::Press, this, &LevelTemplate::onMutePressed);
    parts_.home.clip->pointerLook = true;
    parts_.home.clip->on(eng::PointerKind::Press, this, &LevelTemplate::onHome);
    parts_.resume->on(eng::PointerKind::Press, this, &LevelTemplate::onPause);
    afterPhaseStart();
}

// ---- the tween-in chain

void LevelTemplate::pulse(eng::Clip& c) {
    runtime().tween(c, {.seconds = 0.5,
                        .to = {{eng::Prop::ScaleX, 0.9}, {eng::Prop::ScaleY, 0.9}},
                        .repeat = true,
                        .yoyo = true,
                        .repeatDelay = 0.2});
}

void LevelTemplate::moveTo(eng::Clip& c, double x, double y, double seconds, std::function<void()> done) {
    runtime().tween(c, {.seconds = seconds,
                        .to = {{eng::Prop::X, x}, {eng::Prop::Y, y}},
                        .onComplete = std::move(done),
                        .caller = this});
}

void LevelTemplate::moveTo(HudPart& part, std::function<void()> done) {
    moveTo(*part.clip, part.shown.x, part.shown.y, 1, std::move(done));
}

void LevelTemplate::bringMeterIn() {
    // A tween or timeout set earlier can still come due after the level was left, so each step of
    // the chain tests active() again.
    if (!active()) return;
    pulse(*parts_.meter.clip);
    moveTo(parts_.meter, [this] { bringLivesIn(); });
}

void LevelTemplate::bringLivesIn() {
    if (!active()) return;
    beforeLivesIn();
    for (HudPart& life : parts_.lives) {
        pulse(*life.clip);
        // The last one to arrive goes on with the chain.
        moveTo(life, &life == &parts_.lives.back() ? std::function<void()>([this] { bringButtonsIn(); }) : nullptr);
    }
}

void LevelTemplate::bringButtonsIn() {
    if (!active()) return;
    for (HudPart* part : {&parts_.home, &parts_.mute, &parts_.pause, &parts_.timerBox, &parts_.timer}) moveTo(*part);
    // The buttons take 1 second and the timeout starts with them, so the couple sets out about
    // half a second after they have arrived.
    runtime().setTimeout(this, 1500, [this] { bringCoupleIn(); });
}

void LevelTemplate::bringCoupleIn() {
    const PhaseRow* r = phaseRow();
    if (!active() || !host() || !r) return;
    eng::Clip& c = couple();
    c.visible = true;
    moveTo(c, data_.coupleSpot.x, data_.coupleSpot.y, 1);
    c.pointerLook = true;
    c.on(eng::PointerKind::Press, this, &LevelTemplate::onCouplePressed);
    startCountdown();
    runtime().clearInterval(totalClockTimer_);
    totalClockTimer_ = runtime().setInterval(this, 1000, [this] { totalClockTick(); });
    secondsLeft_ = r->seconds;
    runtime().setTimeout(this, 100, [this] { startCues(); });
}

void LevelTemplate::startCues() {
    if (!active()) return;
    showShield(false);
    runtime().clearInterval(cueTimer_);
    // An interval, not a timeout: while paused or off "play", cueTick returns before clearing it
    // and tries again 2 seconds later; once it has called startCue it clears the timer.
    cueTimer_ = runtime().setInterval(this, 2000, [this] { cueTick(); });
}

void LevelTemplate::parkHud() {
    // Above the screen, each at its x in play.
    for (HudPart* part : parts_.hud()) {
        // The x is already the final one, so moveTo later drops each part straight down: a shown.y
        // of 40 parks it at -40.
        part->clip->x = part->shown.x;
        part->clip->y = -part->shown.y;
    }
}

void LevelTemplate::restoreLives() {
    for (HudPart& life : parts_.lives) life.clip->scaleX = life.clip->scaleY = 0.9;
}

// ---- the end of a phase's activity

void LevelTemplate::stopPhaseActivity() {
    extraLifeHeld_ = false;
    watcherLooking_ = false;
    stopTotalClock();
    runtime().clearInterval(countdownTimer_);
    runtime().clearInterval(cueTimer_);
    runtime().clearInterval(heartTimer_);
    countdownTimer_ = cueTimer_ = heartTimer_ = 0;
    // A phase end comes between the home press and the dialog's answer: nothing to restart.
    homeStoppedCountdown_ = false;
    runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
    couple().pointerLook = false;
    couple().off(eng::PointerKind::Press, this, &LevelTemplate::onCouplePressed);
    runtime().stage().off(eng::PointerKind::Release, this, &LevelTemplate::onReleased);
    parts_.pause.clip->off(eng::PointerKind::Press, this, &LevelTemplate::onPause);
}

void LevelTemplate::stopTotalClock() {
    runtime().clearInterval(totalClockTimer_);
    totalClockTimer_ = 0;
}

void LevelTemplate::startCountdown() {
    // One countdown at a time, whoever starts it.
    runtime().clearInterval(countdownTimer_);
    countdownTimer_ = runtime().setInterval(this, 1000, [this] { countdownTick(); });
}

// Off the stage host() is null and no reward scene is asked for.
void LevelTemplate::levelEnded() {
    if (LevelHost* m = host()) m->startRewardScene();
}

}  // namespace game
