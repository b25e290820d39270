#include "tweens.hpp"

#include <algorithm>
#include <cmath>

#include "clip.hpp"
#include "spare.hpp"

namespace eng {

double& propertyOf(Clip& c, Prop p) {
    switch (p) {
        case Prop::X: return c.x;
        case Prop::Y: return c.y;
        case Prop::ScaleX: return c.scaleX;
        case Prop::ScaleY: return c.scaleY;
        case Prop::Alpha: return c.alpha;
    }
    return c.x;
}

namespace {
// Whether the whole number k >= 0 is even, as fmod(k, 2) == 0 would say but a good deal cheaper;
// an endless k (the clock or a cycle gone wild) counts as odd, as it does there.
bool evenCycle(double k) { return std::isfinite(k) && std::floor(k * 0.5) * 2 == k; }
}  // namespace

void TweenEngine::start(Clip& target, TweenSpec spec, double now) {
    // Take the properties over from running tweens of the same clip.
    for (Tween& t : tweens_) {
        if (t.done || t.target != &target) continue;
        t.channels.eraseIf([&](const Channel& ch) { return spec.to.find(ch.prop) != nullptr; });
        if (t.channels.empty()) t.done = true;  // lost everything: ends without its callback
    }
    Tween t{&target, target.life(), spec.caller ? spec.caller->life() : nullptr, now, std::move(spec), {}, false};
    for (const PropTarget& to : t.spec.to) t.channels.add({to.prop, propertyOf(target, to.prop), to.value});
    if (!(t.spec.seconds >= 0)) t.spec.seconds = 0;
    if (!(t.spec.repeatDelay >= 0)) t.spec.repeatDelay = 0;
    tweens_.push_back(std::move(t));
}

bool TweenEngine::tweening(const Clip& target, Prop p) const {
    for (const Tween& t : tweens_)
        if (!t.done && t.target == &target && isAlive(t.targetLife))
            for (const Channel& c : t.channels)
                if (c.prop == p) return true;
    return false;
}

void TweenEngine::step(double now) {
    std::erase_if(tweens_, [](const Tween& t) { return t.done || !isAlive(t.targetLife); });
    std::vector<Completion> completions = takeSpare(completionsSpare_);
    for (Tween& t : tweens_) {
        const double d = t.spec.seconds * 1000;
        const double elapsed = std::max(0.0, now - t.start);
        double p;
        bool forward = true;
        if (!t.spec.repeat) {
            p = d <= 0 ? 1 : std::min(1.0, elapsed / d);
            if (p >= 1) t.done = true;
        } else {
            const double cycle = d + t.spec.repeatDelay * 1000;
            if (cycle <= 0) {
                p = 1;
            } else {
                const double k = std::floor(elapsed / cycle);
                const double within = elapsed - k * cycle;
                p = d <= 0 ? 1 : std::min(1.0, within / d);
                forward = !t.spec.yoyo || evenCycle(k);
            }
        }
        const double progress = forward ? ease(t.spec.ease, p) : ease(t.spec.ease, 1 - p);
        for (const Channel& c : t.channels) {
            // Exact at the ends, whatever the arithmetic in between does.
            double v = progress >= 1 ? c.to : progress <= 0 ? c.from : c.from + (c.to - c.from) * progress;
            propertyOf(*t.target, c.prop) = v;
        }
        if (t.done && t.spec.onComplete && (!t.callerLife || t.callerLife->alive))
            completions.push_back({t.targetLife, t.callerLife, std::move(t.spec.onComplete)});
    }
    // Callbacks run after the step, so a callback may start new tweens freely; one that
    // destroys another tween's clip silences that tween's callback.
    for (auto& c : completions)
        if (c.target->alive && (!c.caller || c.caller->alive)) c.fn();
    giveBack(completionsSpare_, completions);
}

}  // namespace eng
