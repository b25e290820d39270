// A phase won (the phase panel and the lips), the level complete, a phase failed and its replay.
#include "game/levels/level_template.hpp"
#include "game/nature/random_number.hpp"
#include "game/shell/main.hpp"

namespace game {

namespace {
constexpr double kLipsX[10] = {178.5, 482.9, 747.3, 1075.75, 160.45, 168.5, 505, 817.45, 1111.8, 1097.8};
constexpr double kLipsY[10] = {125.75, 71.75, 67.75, 115.8, 314.05, 488.3, 668.55, 662.6, 512.4, 338.15};
}  // namespace

void LevelTemplate::levelUpFun() {
    main* m = mainClip();
    if (!active() || !m) return;
    phaseEnded();
    m->interAdFun();
    ranCnt = 0;
    caughtVar = false;
    levels += 1;
    level_inc += 1;
    if (level_inc >= lastPhase() + 1) return levelComplete();
    if (eng::Clip* s = action_mc()) s->visible = true;
    panvar = true;
    eng::Clip* panel = getChildByName("level_pan");
    if (panel) panel->gotoAndStop(2);
    if (data_.extras) lipFun();
    runtime().setTimeout(this, 2000, [this] {
        if (eng::Clip* p = getChildByName("level_pan")) moveTo(*p, data_.screen.panelShown.x, data_.screen.panelShown.y, 1);
    });
}

void LevelTemplate::lipFun() {
    runtime().clearInterval(cid1);
    cid1 = runtime().setInterval(this, 500, [this] { add_lip(); });
}

void LevelTemplate::add_lip() {
    main* m = mainClip();
    eng::Clip* container = m ? m->cont_mc() : nullptr;
    eng::Random* rnd = runtime().services().random;
    if (!container || !rnd) return;
    Arr1 = nature::randomNumber::generateRandom(*rnd, 0, 9);
    std::vector<eng::Ref<eng::Clip>> pair;
    int index = 1;
    for (const char* symbol : {"lips", "lips1"}) {
        eng::ClipPtr made = runtime().create(symbol);
        const int spot = Arr1[static_cast<std::size_t>(index++)];
        if (!made) continue;
        made->x = kLipsX[spot];
        made->y = kLipsY[spot];
        made->visible = true;
        eng::Clip* lips = container->addChild(std::move(made));
        pulse(*lips);
        pair.emplace_back(lips);
    }
    runtime().setTimeout(this, 500, [pair] {
        for (const auto& ref : pair)
            if (eng::Clip* lips = ref.get())
                if (eng::Clip* p = lips->parent()) p->removeChild(lips);
    });
}

void LevelTemplate::nextfun(eng::PointerEvent&) {
    runtime().clearInterval(cid1);
    cid1 = 0;
    exb = 1;
    livesBack();
    parkHud();
    if (eng::Clip* meter = find("Loader_Mc.loder")) meter->gotoAndStop(1);
    if (eng::Clip* btn = find("level_pan.next_btn")) {
        btn->pointerLook = false;
        btn->off(eng::PointerKind::Press, this, &LevelTemplate::nextfun);
    }
    // A phase always starts unpaused, with the music as the mute switch says.
    if (pauseVar) resume();
    gotoAndStop("try");
    initfun();
    if (eng::Clip* p = getChildByName("level_pan")) moveTo(*p, data_.screen.panelHidden.x, data_.screen.panelHidden.y, 1);
}

void LevelTemplate::levelComplete() {
    main* m = mainClip();
    if (!m) return;
    const double s = timerCnt;
    int& slot = m->rate[static_cast<std::size_t>(data_.number)];
    if (s >= data_.thresholds[0]) slot = 2;
    if (s >= data_.thresholds[1]) slot = 3;
    if (s >= data_.thresholds[2]) slot = 4;
    // The seconds left are spent on the rating.
    timerCnt = 0;
    if (eng::Clip* shield = action_mc()) shield->visible = true;
    runtime().clearInterval(m->tid);
    m->tid = 0;
    m->stop_var = true;
    clearListener();
    m->inFun();
    afterRecordWritten();
    clearListener();
    if (eng::Clip* panel = m->stage_mc()) moveTo(*panel, 619.1, 358.35, 0.5);
    runtime().setTimeout(this, 3000, [this] { caltolevel(); });
}

void LevelTemplate::caltolevel() {
    main* m = mainClip();
    if (!active() || !m) return;
    runtime().clearInterval(m->tid);
    m->tid = 0;
    m->stop_var = true;
    if (eng::Clip* panel = m->stage_mc()) moveTo(*panel, 619.1, 1122.9, 0.5, [this] { recal(); });
    else recal();
}

void LevelTemplate::recal() {
    if (!active()) return;
    showShield(false);
    if (data_.endOnLevelSelect) {
        if (main* m = mainClip()) m->gotoAndStop("select_page");
        return;
    }
    eng::Clip* couple = char_mc();
    if (!couple) return levelEnded();
    runtime().tween(*couple, {.seconds = 1, .to = {{eng::Prop::Y, 1200}}, .onComplete = [this] { levelEnded(); }, .caller = this});
}

void LevelTemplate::endFun() {
    main* m = mainClip();
    if (!active() || !m) return;
    if (eng::Clip* shield = action_mc()) shield->visible = true;
    caughtVar = false;
    eng::Clip* panel = m->levelfail();
    if (!panel) return;
    moveTo(*panel, 646.15, 362.1, 1);
    if (eng::Clip* btn = panel->getChildByName("try_btn")) {
        btn->pointerLook = true;
        btn->on(eng::PointerKind::Press, this, &LevelTemplate::nextfun1);
    }
}

void LevelTemplate::nextfun1(eng::PointerEvent&) {
    main* m = mainClip();
    exb = 1;
    livesBack();
    parkHud();
    showShield(false);
    loaderFrame = 0;
    lifeCnt = 0;
    endVar = false;
    clearListener();
    if (eng::Clip* meter = find("Loader_Mc.loder")) meter->gotoAndStop(1);
    eng::Clip* panel = m ? m->levelfail() : nullptr;
    if (eng::Clip* btn = panel ? panel->getChildByName("try_btn") : nullptr) {
        btn->pointerLook = false;
        btn->off(eng::PointerKind::Press, this, &LevelTemplate::nextfun1);
    }
    // A phase always starts unpaused, with the music as the mute switch says.
    if (pauseVar) resume();
    gotoAndStop("try");
    initfun();
    if (panel) moveTo(*panel, 489.75, 1380.2, 1);
}

}  // namespace game
