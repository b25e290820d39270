// Kissing, the kiss meter, hearts, catches, lives and the extra life.
#include <cmath>

#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

bool LevelTemplate::kissStartFrame(int f) const {
    return f == 1 || f == 3 || f == 4 || (data_.coupleFrame5 && f == 5);
}

void LevelTemplate::startHearts() {
    runtime().clearInterval(cid);
    cid = runtime().setInterval(this, 400, [this] { add_heart(); });
}

void LevelTemplate::charFun(eng::PointerEvent&) {
    eng::Clip* couple = char_mc();
    if (!couple) return;
    if (kissStartFrame(couple->currentFrame())) {
        couple->gotoAndStop(2);
        if (data_.extras) startHearts();
        runtime().addFrameHandler(this, &LevelTemplate::loaderFun);
    } else if (caughtVar) {
        // Pressing the couple again while a watcher looks is caught like a kiss.
        catchStep();
    }
}

void LevelTemplate::charRelFun(eng::PointerEvent&) {
    // No kiss goes on without a finger on the couple, also when a distraction has posed the
    // couple during the kiss; the pose itself stays.
    runtime().clearInterval(cid);
    cid = 0;
    runtime().removeFrameHandler(this, &LevelTemplate::loaderFun);
    if (eng::Clip* couple = char_mc(); couple && couple->currentFrame() == 2) couple->gotoAndStop(1);
}

void LevelTemplate::loaderFun() {
    main* m = mainClip();
    const PhaseRow* r = row();
    eng::Clip* meter = find("Loader_Mc.loder");
    if (!m || !r || !meter) {
        runtime().removeFrameHandler(this, &LevelTemplate::loaderFun);
        return;
    }
    m->levelScore += 1;
    loaderFrame += r->loadInc;
    const int shown = static_cast<int>(std::floor(loaderFrame + 0.5));
    meter->gotoAndStop(shown < 1 ? 1 : shown);
    if (meter->currentFrame() >= 100 || shown >= 100) {
        loaderFrame = 0;
        lifeCnt = 0;
        clearListener();
        runtime().clearInterval(cid);
        cid = 0;
        runtime().setTimeout(this, 120, [this] { levelUpFun(); });
    }
    if (caughtVar) catchStep();
}

void LevelTemplate::add_heart() {
    main* m = mainClip();
    eng::Clip* container = m ? m->cont_mc() : nullptr;
    if (!container) return;
    eng::ClipPtr made = runtime().create("heart");
    if (!made) return;
    made->x = data_.heartSpot.x;
    made->y = data_.heartSpot.y;
    eng::Clip* heart = container->addChild(std::move(made));
    // The heart is the callback's caller, so the callback runs only while the heart is there.
    runtime().tween(*heart, {.seconds = 1,
                             .to = {{eng::Prop::Y, data_.heartRise}},
                             .onComplete =
                                 [heart] {
                                     heart->visible = false;
                                     if (eng::Clip* p = heart->parent()) p->removeChild(heart);
                                 },
                             .caller = heart});
}

void LevelTemplate::catchStep() {
    runtime().clearInterval(cid);
    cid = 0;
    runtime().removeFrameHandler(this, &LevelTemplate::loaderFun);
    if (eng::Clip* couple = char_mc()) couple->gotoAndStop(3);
    if (lifeCnt < 3) {
        eng::Clip* extra = getChildByName("exlife");
        if (extra) {
            if (levels == lastPhase()) {
                extra->visible = true;
                extra->filters = {glow};
            }
            extra->pointerLook = true;
            extra->on(eng::PointerKind::Press, this, &LevelTemplate::exlifefun);
        }
        if (exb == 2 && extra) {
            raiseExtraLife(*extra);
            runtime().tween(*extra, {.seconds = 1, .to = {{eng::Prop::ScaleX, 0}, {eng::Prop::ScaleY, 0}}});
            exb = 1;
        } else {
            lifeCnt += 1;
            if (eng::Clip* life = getChildByName("life" + std::to_string(lifeCnt)))
                runtime().tween(*life, {.seconds = 1, .to = {{eng::Prop::ScaleX, 0}, {eng::Prop::ScaleY, 0}}});
        }
    }
    if (!endVar && lifeCnt >= 3) {
        endVar = true;
        clearListener();
        runtime().setTimeout(this, 1000, [this] { endFun(); });
    }
}

void LevelTemplate::exlifefun(eng::PointerEvent&) {
    eng::Clip* extra = getChildByName("exlife");
    if (!extra || lifeCnt < 1) return;
    extra->filters.clear();
    extra->pointerLook = false;
    extra->off(eng::PointerKind::Press, this, &LevelTemplate::exlifefun);
    raiseExtraLife(*extra);
    exb = 2;
    // It takes the slot of the first life still standing.
    if (lifeCnt == 1) moveTo(*extra, 829.7, 52, 1, [this] { yoFun(); });
    else moveTo(*extra, 934.8, 52, 1, [this] { yoFun(); });
}

void LevelTemplate::yoFun() {
    if (eng::Clip* extra = getChildByName("exlife")) pulse(*extra);
}

}  // namespace game
