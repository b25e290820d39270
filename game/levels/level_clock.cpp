// The countdown, the time-up banner and the total-time clock.
#include <cmath>

#include "engine/text_field.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

void LevelTemplate::countdownTick() {
    LevelHost* m = host();
    if (!m) return;
    if (!m->inBackground() && !paused_) {
        secondsLeft_ -= 1;
        parts_.timerText->setText(std::to_string(static_cast<long long>(std::lround(secondsLeft_))));
        // A full meter has won the phase in the same second: its time did not run out.
        const bool full = parts_.meterBar->currentFrame() >= 100;
        if (secondsLeft_ == 0 && !phaseLost_ && !full) {
            phaseLost_ = true;
            phaseEnded();
            stopPhaseActivity();
            const eng::Point& in = data_.screen.timeUpShown;
            if (eng::Clip* banner = m->timeUpBanner()) moveTo(*banner, in.x, in.y, 0.7, [this] { timeUpShown(); });
        }
    }
    distractionTick();
}

void LevelTemplate::timeUpShown() {
    if (!active()) return;
    runtime().setTimeout(this, 1000, [this] { timeUpAway(); });
}

void LevelTemplate::timeUpAway() {
    LevelHost* m = host();
    if (!active() || !m) return;
    // It came in at its hidden x: it leaves straight up.
    const eng::Point& out = data_.screen.timeUpHidden;
    if (eng::Clip* banner = m->timeUpBanner()) moveTo(*banner, out.x, out.y, 0.7, [this] { showFailedPanel(); });
}

void LevelTemplate::totalClockTick() {
    LevelHost* m = host();
    if (m && clockCounts()) m->addPlaySecond();
}

bool LevelTemplate::clockCounts() const {
    LevelHost* m = host();
    return m && !m->totalClockHeld() && !paused_;
}

}  // namespace game
