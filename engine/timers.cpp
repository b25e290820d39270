#include "timers.hpp"

#include <algorithm>

#include "spare.hpp"

namespace eng {

namespace {
// Intervals shorter than this would spin; the clock's resolution is about a millisecond.
constexpr double minPeriod = 1.0;
// Safety bound on catch-up: an interval runs at most this many beats in one call.
constexpr std::uint64_t maxBeatsPerRun = 64;
constexpr double epsilon = 1e-6;
}  // namespace

int TimerQueue::add(const Life& owner, double ms, bool repeat, std::function<void()> fn, double now) {
    if (!(ms >= 0)) ms = 0;  // NaN and negatives count as 0
    if (repeat) ms = std::max(ms, minPeriod);
    Timer t{nextId_++, now, ms, now + ms, repeat, 0, owner, std::move(fn)};
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

int TimerQueue::setInterval(const Life& owner, double ms, std::function<void()> fn, double now) {
    return add(owner, ms, true, std::move(fn), now);
}

int TimerQueue::setTimeout(const Life& owner, double ms, std::function<void()> fn, double now) {
    return add(owner, ms, false, std::move(fn), now);
}

void TimerQueue::clear(int id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it != timers_.end()) timers_.erase(it);
}

bool TimerQueue::active(int id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::runDue(double now) {
    // Drop timers whose owner is gone.
    std::erase_if(timers_, [](const Timer& t) { return t.owner && !t.owner->alive; });
    const int lastOld = nextId_ - 1;
    std::vector<std::pair<int, std::uint64_t>> ran = takeSpare(ranSpare_);  // beats run this call, per interval
    for (;;) {
        const Timer* best = nullptr;
        for (const Timer& t : timers_) {
            if (t.id > lastOld || t.due > now + epsilon) continue;
            if (t.owner && !t.owner->alive) continue;
            if (!best || t.due < best->due || (t.due == best->due && t.id < best->id)) best = &t;
        }
        if (!best) break;
        const int id = best->id;
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        std::function<void()> fn;
        if (it->repeat) {
            auto r = std::find_if(ran.begin(), ran.end(), [id](auto& p) { return p.first == id; });
            if (r == ran.end()) ran.emplace_back(id, 0), r = ran.end() - 1;
            ++it->beats;
            it->due = it->start + static_cast<double>(it->beats + 1) * it->period;
            if (++r->second >= maxBeatsPerRun) {
                // Too far behind: skip to the next beat after now, keeping the same beat.
                while (it->due <= now + epsilon) it->due = it->start + static_cast<double>(++it->beats + 1) * it->period;
            }
            fn = it->fn;  // copy: the callback may clear its own timer
        } else {
            fn = std::move(it->fn);
            timers_.erase(it);
        }
        fn();
    }
    giveBack(ranSpare_, ran);
}

}  // namespace eng
