#pragma once
// Tweens of a clip's x, y, scaleX, scaleY and alpha over seconds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "easing.hpp"
#include "life.hpp"

namespace eng {

class Clip;

enum class Prop { X, Y, ScaleX, ScaleY, Alpha };
constexpr std::size_t kPropCount = 5;

// At most one entry per property, in room for all five, so that a tween needs no heap.
template <class Entry>
class PerProperty {
public:
    Entry* find(Prop p) {
        for (Entry& e : *this)
            if (e.prop == p) return &e;
        return nullptr;
    }
    const Entry* find(Prop p) const { return const_cast<PerProperty*>(this)->find(p); }
    // The caller sees to it that `e.prop` is not there yet; a sixth entry (only a value outside
    // Prop could make one) is dropped.
    void add(const Entry& e) {
        if (size_ < items_.size()) items_[size_++] = e;
    }
    template <class Pred>
    void eraseIf(Pred pred) {
        size_ = static_cast<std::size_t>(std::remove_if(begin(), end(), pred) - begin());
    }
    Entry* begin() { return items_.data(); }
    Entry* end() { return items_.data() + size_; }
    const Entry* begin() const { return items_.data(); }
    const Entry* end() const { return items_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<Entry, kPropCount> items_{};
    std::size_t size_ = 0;
};

struct PropTarget {
    Prop prop;
    double value;
};

// The values a tween moves properties to; a property named twice keeps its last value.
struct PropTargets : PerProperty<PropTarget> {
    PropTargets() = default;
    PropTargets(std::initializer_list<PropTarget> list) {
        for (const PropTarget& t : list) {
            if (PropTarget* e = find(t.prop)) e->value = t.value;
            else add(t);
        }
    }
};

struct TweenSpec {
    double seconds = 1;
    PropTargets to;
    Ease ease = Ease::Linear;
    bool repeat = false;       // endless
    bool yoyo = false;         // every other repeat runs backwards
    double repeatDelay = 0;    // seconds between repeats
    std::function<void()> onComplete;
    const Clip* caller = nullptr;  // the clip that owns onComplete; it is not called once that is gone
};

class TweenEngine {
public:
    // Starts a tween; it takes its properties over from any tween already running on them.
    void start(Clip& target, TweenSpec spec, double now);
    void step(double now);
    std::size_t size() const { return tweens_.size(); }
    bool tweening(const Clip& target, Prop p) const;

private:
    struct Channel {
        Prop prop;
        double from, to;
    };
    struct Tween {
        Clip* target;
        Life targetLife;
        Life callerLife;  // null when the tween was given no caller
        double start;
        TweenSpec spec;
        PerProperty<Channel> channels;
        bool done = false;
    };
    struct Completion {
        Life target, caller;
        std::function<void()> fn;
    };
    std::vector<Tween> tweens_;
    std::vector<Completion> completionsSpare_;  // kept between steps
};

double& propertyOf(Clip& c, Prop p);

}  // namespace eng
