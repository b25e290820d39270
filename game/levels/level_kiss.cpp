// Kissing, the kiss meter, hearts, catches, lives and the extra life.
#include <cmath>

#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

bool LevelTemplate::kissStartFrame(int f) const {
    return f == 1 || f == 3 || f == 4 || (data_.kissFromFrame5 && f == 5);
}

void LevelTemplate::startHearts() {
    runtime().clearInterval(heartTimer_);
    heartTimer_ = runtime().setInterval(this, 400, [this] { addHeart(); });
}

void LevelTemplate::stopHearts() {
    runtime().clearInterval(heartTimer_);
    heartTimer_ = 0;
}

void LevelTemplate::onCouplePressed(eng::PointerEvent&) {
    if (kissStartFrame(couple().currentFrame())) {
        couple().gotoAndStop(2);
        if (data_.extras) startHearts();
        runtime().addFrameHandler(this, &LevelTemplate::kissTick);
    } else if (watcherLooking_) {
        // Pressing the couple again while a watcher looks is caught like a kiss.
        caught();
    }
}

void LevelTemplate::onReleased(eng::PointerEvent&) {
    // No kiss goes on without a finger on the couple, also when a distraction has posed the
    // couple during the kiss; the pose itself stays.
    stopHearts();
    runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
    if (couple().currentFrame() == 2) couple().gotoAndStop(1);
}

void LevelTemplate::kissTick() {
    LevelHost* m = host();
    const PhaseRow* r = phaseRow();
    if (!m || !r) {
        runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
        return;
    }
    eng::Clip& meter = *parts_.meterBar;
    m->addKissPoint();
    meterSum_ += r->meterStep;
    const int shown = static_cast<int>(std::floor(meterSum_ + 0.5));
    meter.gotoAndStop(shown < 1 ? 1 : shown);
    if (meter.currentFrame() >= 100 || shown >= 100) {
        meterSum_ = 0;
        livesLost_ = 0;
        stopPhaseActivity();
        stopHearts();
        runtime().setTimeout(this, 120, [this] { phaseWon(); });
    }
    if (watcherLooking_) caught();
}

void LevelTemplate::addHeart() {
    LevelHost* m = host();
    eng::Clip* container = m ? m->levelContainer() : nullptr;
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

void LevelTemplate::caught() {
    stopHearts();
    runtime().removeFrameHandler(this, &LevelTemplate::kissTick);
    couple().gotoAndStop(3);
    if (livesLost_ < 3) {
        eng::Clip* extra = parts_.extraLife;
        if (extra) {
            // Offered in the last phase; armed in every phase.
            if (phase_ == lastPhase()) {
                extra->visible = true;
                extra->filters = {extraLifeGlow_};
            }
            extra->pointerLook = true;
            extra->on(eng::PointerKind::Press, this, &LevelTemplate::onExtraLifeTapped);
        }
        if (extraLifeHeld_ && extra) {
            raiseExtraLife(*extra);
            runtime().tween(*extra, {.seconds = 1, .to = {{eng::Prop::ScaleX, 0}, {eng::Prop::ScaleY, 0}}});
            extraLifeHeld_ = false;
        } else {
            livesLost_ += 1;
            eng::Clip& life = *parts_.lives[static_cast<std::size_t>(livesLost_ - 1)].clip;
            runtime().tween(life, {.seconds = 1, .to = {{eng::Prop::ScaleX, 0}, {eng::Prop::ScaleY, 0}}});
        }
    }
    if (!phaseLost_ && livesLost_ >= 3) {
        phaseLost_ = true;
        stopPhaseActivity();
        runtime().setTimeout(this, 1000, [this] { showFailedPanel(); });
    }
}

void LevelTemplate::onExtraLifeTapped(eng::PointerEvent&) {
    eng::Clip* extra = parts_.extraLife;
    if (!extra || livesLost_ < 1) return;
    extra->filters.clear();
    extra->pointerLook = false;
    extra->off(eng::PointerKind::Press, this, &LevelTemplate::onExtraLifeTapped);
    raiseExtraLife(*extra);
    extraLifeHeld_ = true;
    // It takes the place of the first life lost, or of the second once two are.
    const eng::Point& slot = parts_.lives[livesLost_ == 1 ? 0 : 1].shown;
    moveTo(*extra, slot.x, slot.y, 1, [this] { pulseExtraLife(); });
}

void LevelTemplate::pulseExtraLife() {
    if (parts_.extraLife) pulse(*parts_.extraLife);
}

}  // namespace game
