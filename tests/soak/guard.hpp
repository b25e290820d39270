#pragma once
// What catches the faults a monkey run cannot report by itself: a tick that never ends and a crash.
// Both write the seed, the tick, the screen and the last events to standard error first.
#include <atomic>
#include <thread>

#include "monkey.hpp"

namespace soak {

// From now on a crash, an abort or a sanitizer report first writes where the monkey was.
void installCrashHandlers(const Monkey& monkey);

// Ends the process with exit code 3 when one tick takes longer than `limitSeconds` of wall time.
class Watchdog {
public:
    Watchdog(const Monkey& monkey, double limitSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace soak
