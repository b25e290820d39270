// Frame scripts, the phase start, the tween-in chain and the end of a phase's activity.
#include "game/levels/level_template.hpp"

#include <optional>

#include "game/nature/random_number.hpp"
#include "game/shell/main.hpp"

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

main* LevelTemplate::mainClip() const { return rootAs<main>(); }

const PhaseRow* LevelTemplate::row() const {
    if (levels < 1 || levels > data_.phaseCount()) return nullptr;
    return &data_.phases[static_cast<std::size_t>(levels - 1)];
}

LevelTemplate* currentLevelOf(const eng::Clip& c) {
    auto* m = c.rootAs<main>();
    LevelTemplate* level = m ? m->bgClip.get() : nullptr;
    if (!level || !level->active()) return nullptr;
    for (const eng::Clip* p = &c; p; p = p->parent())
        if (p == level) return level;
    return nullptr;
}

void LevelTemplate::frame1Script() {
    stop();
    if (!initVar) {
        initVar = true;
        initfun();
    }
    main* m = mainClip();
    eng::Clip* mute = getChildByName("mute_mc");
    if (!m || !mute) return;
    if (!m->mv) {
        mute->gotoAndStop(1);
    } else {
        m->stopAllSound();
        mute->gotoAndStop(2);
    }
}

void LevelTemplate::tryFrameScript() {
    ranCnt = 0;
    loaderFrame = 0;
    lifeCnt = 0;
    gotoAndStop("play");
}

void LevelTemplate::initfun() {
    main* m = mainClip();
    const PhaseRow* r = row();
    if (!m || !r) return;
    for (int w = 1; w <= lastPhase(); ++w)
        if (eng::Clip* c = man(w)) c->gotoAndStop(1);
    eng::Clip* overlay = getChildByName("pauseBg_mc");
    if (overlay) overlay->visible = false;
    caughtVar = false;
    if (eng::Clip* c = char_mc()) c->visible = false;
    runtime().setTimeout(this, 100, [this] { tweenobjfun(); });
    // Phase k shows watchers 1 to k; a three-phase level leaves its fourth watcher as placed.
    for (int w = 1; w <= lastPhase(); ++w)
        if (eng::Clip* c = man(w)) c->visible = w <= levels;
    if (eng::Clip* x = getChildByName("exlife")) x->visible = false;
    eng::Clip* pause = getChildByName("pause_mc");
    if (pause) pause->pointerLook = true;
    showShield(false);
    if (eng::Random* rnd = runtime().services().random)
        genArray = nature::randomNumber::generateRandom(*rnd, 1, r->ManCnt);
    eng::Clip* overlayBtn = find("pauseBg_mc.pause_btngea");
    if (overlayBtn) overlayBtn->pointerLook = true;

    runtime().stage().on(eng::PointerKind::Release, this, &LevelTemplate::charRelFun);
    if (pause) pause->on(eng::PointerKind::Press, this, &LevelTemplate::pauseEnableFun);
    if (eng::Clip* mute = getChildByName("mute_mc")) {
        mute->pointerLook = true;
        mute->on(eng::PointerKind::Press, m, &main::mute_fun);
    }
    if (eng::Clip* home = getChildByName("home_mc")) {
        home->pointerLook = true;
        home->on(eng::PointerKind::Press, this, &LevelTemplate::homefun);
    }
    if (overlayBtn) overlayBtn->on(eng::PointerKind::Press, this, &LevelTemplate::pauseEnableFun);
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

void LevelTemplate::tweenobjfun() {
    if (!active()) return;
    eng::Clip* loader = getChildByName("Loader_Mc");
    const eng::Point* spot = data_.screen.hudSpot("Loader_Mc");
    if (!loader || !spot) return twn1();
    pulse(*loader);
    moveTo(*loader, spot->x, spot->y, 1, [this] { twn1(); });
}

void LevelTemplate::twn1() {
    if (!active()) return;
    beforeLivesIn();
    bool chained = false;
    for (const char* name : {"life1", "life2", "life3"}) {
        eng::Clip* life = getChildByName(name);
        const eng::Point* spot = data_.screen.hudSpot(name);
        if (!life || !spot) continue;
        pulse(*life);
        const bool last = std::string_view(name) == "life3";
        moveTo(*life, spot->x, spot->y, 1, last ? std::function<void()>([this] { twn2(); }) : nullptr);
        chained = chained || last;
    }
    if (!chained) twn2();
}

void LevelTemplate::twn2() {
    if (!active()) return;
    for (const char* name : {"home_mc", "mute_mc", "pause_mc", "tbox", "timer_txt"})
        if (eng::Clip* c = getChildByName(name))
            if (const eng::Point* spot = data_.screen.hudSpot(name)) moveTo(*c, spot->x, spot->y, 1);
    runtime().setTimeout(this, 1500, [this] { twn4(); });
}

void LevelTemplate::twn4() {
    main* m = mainClip();
    const PhaseRow* r = row();
    if (!active() || !m || !r) return;
    if (eng::Clip* c = char_mc()) {
        c->visible = true;
        moveTo(*c, data_.coupleSpot.x, data_.coupleSpot.y, 1);
        c->pointerLook = true;
        c->on(eng::PointerKind::Press, this, &LevelTemplate::charFun);
    }
    startCountdown();
    runtime().clearInterval(m->tid);
    m->tid = runtime().setInterval(this, 1000, [this] { timerfunc(); });
    timerCnt = r->levelTime;
    runtime().setTimeout(this, 100, [this] { twn5(); });
}

void LevelTemplate::twn5() {
    if (!active()) return;
    showShield(false);
    runtime().clearInterval(setId3);
    setId3 = runtime().setInterval(this, 2000, [this] { manRanFun(); });
}

void LevelTemplate::parkHud() {
    // Above the screen, each at its x in play.
    for (const LevelScreen::HudSpot& s : data_.screen.hud)
        if (eng::Clip* c = getChildByName(s.child)) {
            c->x = s.shown.x;
            c->y = -s.shown.y;
        }
}

void LevelTemplate::livesBack() {
    for (const char* name : {"life1", "life2", "life3"})
        if (eng::Clip* c = getChildByName(name)) c->scaleX = c->scaleY = 0.9;
}

// ---- the end of a phase's activity

void LevelTemplate::clearListener() {
    exb = 1;
    caughtVar = false;
    if (main* m = mainClip()) {
        runtime().clearInterval(m->tid);
        m->tid = 0;
    }
    runtime().clearInterval(timeId);
    runtime().clearInterval(setId3);
    runtime().clearInterval(cid);
    timeId = setId3 = cid = 0;
    // A phase end comes between the home press and the dialog's answer: nothing to restart.
    homeStoppedCountdown_ = false;
    runtime().removeFrameHandler(this, &LevelTemplate::loaderFun);
    if (eng::Clip* c = char_mc()) {
        c->pointerLook = false;
        c->off(eng::PointerKind::Press, this, &LevelTemplate::charFun);
    }
    runtime().stage().off(eng::PointerKind::Release, this, &LevelTemplate::charRelFun);
    if (eng::Clip* pause = getChildByName("pause_mc")) pause->off(eng::PointerKind::Press, this, &LevelTemplate::pauseEnableFun);
}

void LevelTemplate::startCountdown() {
    // One countdown at a time, whoever starts it.
    runtime().clearInterval(timeId);
    timeId = runtime().setInterval(this, 1000, [this] { timerFun(); });
}

void LevelTemplate::levelEnded() {
    if (main* m = mainClip()) m->bigcharfun();
}

}  // namespace game
