#pragma once
// Repeating intervals and one-shot delays on the runtime's clock, in milliseconds.
#include <cstdint>
#include <functional>
#include <vector>

#include "life.hpp"

namespace eng {

class TimerQueue {
public:
    // Ids are unique for the queue's life and never 0.
    int setInterval(const Life& owner, double ms, std::function<void()> fn, double now);
    int setTimeout(const Life& owner, double ms, std::function<void()> fn, double now);
    void clear(int id);             // unknown, finished or cleared ids are ignored
    bool active(int id) const;
    std::size_t size() const { return timers_.size(); }

    // Runs every timer due at `now`, earliest first, ties in creation order. A timer made
    // while this runs waits for the next call, even at 0 ms.
    void runDue(double now);

private:
    struct Timer {
        int id;
        double start, period, due;
        bool repeat;
        std::uint64_t beats = 0;
        Life owner;  // null: owned by nobody
        std::function<void()> fn;
    };
    int add(const Life& owner, double ms, bool repeat, std::function<void()> fn, double now);
    std::vector<Timer> timers_;
    struct Beat {
        double due;
        int id;
        std::uint64_t ran;  // beats of this interval run in this call
    };
    std::vector<Beat> heapSpare_;  // kept between calls of runDue
    int nextId_ = 1;
};

}  // namespace eng
