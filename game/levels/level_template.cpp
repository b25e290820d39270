// Frame scripts, the phase start, the tween-in chain and the end of a phase's activity.
#include "game/levels/level_template.hpp"

#include <optional>

#include "game/shuffle/shuffle.hpp"
#include "game/shell/level_host.hpp"

namespace game {

LevelTemplate::LevelTemplate(eng::Runtime& rt, const eng::Symbol& symbol, LevelData data)
    : Clip(rt, &symbol), data_(std::move(data)) {
    setName("level" + std::to_string(data_.number));  // reachable as cont_mc.level<n>
    addFrameScript(1, [this] { frame1Script(); });
    // Each phase starts again from the frame labelled "try".
    if (std::optional<int> f = symbol.frameOfLabel("try"))
        addFrameScript(*f, [this] { tryFrameScript(); });
    else
        rt.log("level " + std::to_string(data_.number) + ": its layout has no frame labelled \"try\"");
    stop();
}

LevelHost* LevelTemplate::host() const { return levelHostOf(*this); }

const PhaseRow* LevelTemplate::phaseRow() const {
    if (phase < 1 || phase > data_.phaseCount()) return nullptr;
    return &data_.phases[static_cast<std::size_t>(phase - 1)];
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
    if (!started) {
        started = true;
        startPhase();
    }
    LevelHost* m = host();
    eng::Clip* mute = getChildByName("mute_mc");
    if (!m || !mute) return;
    if (!m->muted()) {
        mute->gotoAndStop(1);
    } else {
        m->stopSound();
        mute->gotoAndStop(2);
    }
}

void LevelTemplate::tryFrameScript() {
    nextCue = 0;
    meterSum = 0;
    livesLost = 0;
    gotoAndStop("play");
}

void LevelTemplate::startPhase() {
    LevelHost* m = host();
    const PhaseRow* r = phaseRow();
    if (!m || !r) return;
    for (int w = 1; w <= lastPhase(); ++w)
        if (eng::Clip* c = watcher(w)) c->gotoAndStop(1);
    eng::Clip* overlay = getChildByName("pauseBg_mc");
    if (overlay) overlay->visible = false;
    watcherLooking = false;
    if (eng::Clip* c = couple()) c->visible = false;
    runtime().setTimeout(this, 100, [this] { bringMeterIn(); });
    // Phase k shows watchers 1 to k; a three-phase level leaves its fourth watcher as placed.
    for (int w = 1; w <= lastPhase(); ++w)
        if (eng::Clip* c = watcher(w)) c->visible = w <= phase;
    if (eng::Clip* x = getChildByName("exlife")) x->visible = false;
    eng::Clip* pause = getChildByName("pause_mc");
    if (pause) pause->pointerLook = true;
    showShield(false);
    if (eng::Random* rnd = runtime().services().random)
        shuffle::shuffleRange(*rnd, 1, r->watchers, cueOrder);
    eng::Clip* overlayBtn = find("pauseBg_mc.pause_btngea");
    if (overlayBtn) overlayBtn->pointerLook = true;

    runtime().stage().on(eng::PointerKind::Release, this, &LevelTemplate::onReleased);
    if (pause) pause->on(eng::PointerKind::Press, this, &LevelTemplate::onPause);
    if (eng::Clip* mute = getChildByName("mute_mc")) {
        mute->pointerLook = true;
        mute->on(eng::PointerKind::Press, this, &LevelTemplate::onMutePressed);
    }
    if (eng::Clip* home = getChildByName("home_mc")) {
        home->pointerLook = true;
        home->on(eng::PointerKind::Press, this, &LevelTemplate::onHome);
    }
    if (overlayBtn) overlayBtn->on(eng::PointerKind::Press, this, &LevelTemplate::onPause);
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

void LevelTemplate::bringMeterIn() {
    if (!active()) return;
    eng::Clip* loader = getChildByName("Loader_Mc");
    const eng::Point* spot = data_.screen.hudSpot("Loader_Mc");
    if (!loader || !spot) return bringLivesIn();
    pulse(*loader);
    moveTo(*loader, spot->x, spot->y, 1, [this] { bringLivesIn(); });
}

void LevelTemplate::bringLivesIn() {
    if (!active()) return;
    beforeLivesIn();
    bool chained = false;
    for (const char* name : {"life1", "life2", "life3"}) {
        eng::Clip* life = getChildByName(name);
        const eng::Point* spot = data_.screen.hudSpot(name);
        if (!life || !spot) continue;
        pulse(*life);
        const bool last = std::string_view(name) == "life3";
        moveTo(*life, spot->x, spot->y, 1, last ? std::function<void()>([this] { bringButtonsIn(); }) : nullptr);
        chained = chained || last;
    }
    if (!chained) bringButtonsIn();
}

void LevelTemplate::bringButtonsIn() {
    if (!active()) return;
    for (const char* name : {"home_mc", "mute_mc", "pause_mc", "tbox", "timer_txt"})
        if (eng::Clip* c = getChildByName(name))
            if (const eng::Point* spot = data_.screen.hudSpot(name)) moveTo(*c, spot->x, spot->y, 1);
    runtime().setTimeout(this, 1500, [this] { bringCoupleIn(); });
}

void LevelTemplate::bringCoupleIn() {
    LevelHost* m = host();
    const PhaseRow* r = phaseRow();
    if (!active() || !m || !r) return;
    if (eng::Clip* c = couple()) {
        c->visible = true;
        moveTo(*c, data_.coupleSpot.x, data_.coupleSpot.y, 1);
        c->pointerLook = true;
        c->on(eng::PointerKind::Press, this, &LevelTemplate::onCouplePressed);
    }
    startCountdown();
    runtime().clearInterval(totalClockTimer);
    totalClockTimer = runtime().setInterval(this, 1000, [this] { totalClockTick(); });
    secondsLeft = r->seconds;
    runtime().setTimeout(this, 100, [this] { startCues(); });
}

void LevelTemplate::startCues() {
    if (!active()) return;
    showShield(false);
    runtime().clearInterval(cueTimer);
    cueTimer = runtime().setInterval(this, 2000, [this] { cueTick(); });
}

void LevelTemplate::parkHud() {
    // Above the screen, each at its x in play.
    for (const LevelScreen::HudSpot& s : data_.screen.hud)
        if (eng::Clip* c = getChildByName(s.child)) {
            c->x = s.shown.x;
            c->y = -s.shown.y;
        }
}

void LevelTemplate::restoreLives() {
    for (const char* name : {"life1", "life2", "life3"})
        if (eng::Clip* c = getChildByName(name)) c->scaleX = c->scaleY = 0.9;
}

// ---- the end of a phase's activity

void LevelTemplate::stopPhaseActivity() {
    extraLifeHeld = false;
    watcherLooking = false;
    stopTotalClock();
    runtime().clearInterval(countdownTimer);
    runtime().clearInterval(cueTimer);
    runtime().clearInterval(heartTimer);
    countdownTimer = cueTimer = heartTimer = 0;
    // A phase end comes between the home press and the dialog's answer: nothing to restart.
    homeStoppedCountdown_ = false;
    runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
    if (eng::Clip* c = couple()) {
        c->pointerLook = false;
        c->off(eng::PointerKind::Press, this, &LevelTemplate::onCouplePressed);
    }
    runtime().stage().off(eng::PointerKind::Release, this, &LevelTemplate::onReleased);
    if (eng::Clip* pause = getChildByName("pause_mc")) pause->off(eng::PointerKind::Press, this, &LevelTemplate::onPause);
}

void LevelTemplate::stopTotalClock() {
    runtime().clearInterval(totalClockTimer);
    totalClockTimer = 0;
}

void LevelTemplate::startCountdown() {
    // One countdown at a time, whoever starts it.
    runtime().clearInterval(countdownTimer);
    countdownTimer = runtime().setInterval(this, 1000, [this] { countdownTick(); });
}

void LevelTemplate::levelEnded() {
    if (LevelHost* m = host()) m->startRewardScene();
}

}  // namespace game
