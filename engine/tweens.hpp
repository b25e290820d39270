#pragma once
// Tweens of a clip's x, y, scaleX, scaleY and alpha over seconds.
#include <functional>
#include <utility>
#include <vector>

#include "easing.hpp"
#include "life.hpp"

namespace eng {

class Clip;

enum class Prop { X, Y, ScaleX, ScaleY, Alpha };

struct TweenSpec {
    double seconds = 1;
    std::vector<std::pair<Prop, double>> to;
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
        Life callerLife;  // null when the spec names no caller
        double start;
        TweenSpec spec;
        std::vector<Channel> channels;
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
