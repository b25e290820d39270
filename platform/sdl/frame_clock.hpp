#pragma once
// The window's game clock, in milliseconds, moved by readings of the real clock: it follows the
// time that passes between two readings, takes a stall (a debugger, a slow disk) as one long
// frame at most, and never goes back, whatever the reading (a clock set back, a broken value).
#include <algorithm>
#include <cmath>

namespace sdlhost {

class FrameClock {
public:
    static constexpr double kLongestStep = 250;

    // From now on, time passes from this reading; the clock does not move.
    void restart(double realMs) {
        if (std::isfinite(realMs)) last_ = realMs;
    }
    // The game clock after the real clock reads `realMs`.
    double step(double realMs) {
        if (!std::isfinite(realMs)) return now_;  // a reading to skip
        const double passed = realMs - last_;
        last_ = realMs;
        if (passed > 0) now_ += std::min(passed, kLongestStep);
        return now_;
    }
    // Driving by hand: the clock is put where the caller says.
    void set(double gameMs) { now_ = gameMs; }
    double now() const { return now_; }

private:
    double last_ = 0, now_ = 0;
};

}  // namespace sdlhost
