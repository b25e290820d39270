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
    // The beats due now, earliest first and ties in creation order, on a heap. Timers made while
    // this runs are not on it, so they wait for the next call, even at 0 ms; an interval that is
    // behind comes back onto it beat by beat. Timers are kept in creation order, so ids are sorted.
    const double limit = now + epsilon;
    std::vector<Beat> heap = takeSpare(heapSpare_);
    for (const Timer& t : timers_)
        if (t.due <= limit) heap.push_back({t.due, t.id, 0});
    const auto later = [](const Beat& a, const Beat& b) { return a.due > b.due || (a.due == b.due && a.id > b.id); };
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Beat beat = heap.back();
        heap.pop_back();
        auto it = std::lower_bound(timers_.begin(), timers_.end(), beat.id, [](const Timer& t, int id) { return t.id < id; });
        // Cleared meanwhile, its owner gone, or this beat already run by a call made inside a callback.
        if (it == timers_.end() || it->id != beat.id || it->due != beat.due) continue;
        if (it->owner && !it->owner->alive) continue;
        std::function<void()> fn;
        if (it->repeat) {
            ++it->beats;
            it->due = it->start + static_cast<double>(it->beats + 1) * it->period;
            if (++beat.ran >= maxBeatsPerRun) {
                // Too far behind: skip to the next beat after now, keeping the same beat.
                while (it->due <= limit) it->due = it->start + static_cast<double>(++it->beats + 1) * it->period;
            } else if (it->due <= limit) {
                heap.push_back({it->due, beat.id, beat.ran});
                std::push_heap(heap.begin(), heap.end(), later);
            }
            fn = it->fn;  // copy: the callback may clear its own timer
        } else {
            fn = std::move(it->fn);
            timers_.erase(it);
        }
        fn();
    }
    giveBack(heapSpare_, heap);
}

}  // namespace eng
