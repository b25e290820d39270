// The countdown, the time-up banner and the total-time clock.
#include <cmath>

#include "engine/text_field.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

void LevelTemplate::timerFun() {
    main* m = mainClip();
    if (!m) return;
    if (!m->gamePauseVar && !pauseVar) {
        timerCnt -= 1;
        if (eng::TextField* t = textField("timer_txt")) t->setText(std::to_string(static_cast<long long>(std::lround(timerCnt))));
        eng::Clip* meter = find("Loader_Mc.loder");
        const bool full = meter && meter->currentFrame() >= 100;
        if (timerCnt == 0 && !endVar && !full) {
            endVar = true;
            phaseEnded();
            clearListener();
            if (eng::Clip* banner = m->timeUp_mc()) moveTo(*banner, 605.2, 355, 0.7, [this] { refun(); });
        }
    }
    distractionTick();
}

void LevelTemplate::refun() {
    if (!active()) return;
    runtime().setTimeout(this, 1000, [this] { resetTime(); });
}

void LevelTemplate::resetTime() {
    main* m = mainClip();
    if (!active() || !m) return;
    if (eng::Clip* banner = m->timeUp_mc())
        runtime().tween(*banner, {.seconds = 0.7, .to = {{eng::Prop::Y, -900}}, .onComplete = [this] { endFun(); }, .caller = this});
}

void LevelTemplate::timerfunc() {
    main* m = mainClip();
    if (m && clockCounts()) m->tcount += 1;
}

bool LevelTemplate::clockCounts() const {
    main* m = mainClip();
    return m && !m->stop_var && !pauseVar;
}

}  // namespace game
