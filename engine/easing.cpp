/*
 * Turns a progress p into an eased progress through a switch over the curve's name. Each family is
 * written once, as an in curve or, for bounce and elastic, as an out curve; the other forms are
 * made from it by mirroring and by joining two halves at p = 0.5. The back and elastic curves pass
 * outside 0..1 on their way.
 */
#include "easing.hpp"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double pi = std::numbers::pi;

// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at 1. At p =
// 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second, with p shifted to -0.5/2.75, gives
// 0.25 + 0.75 = 1.
double bounceOut(double p) {
    const double n = 7.5625, d = 2.75;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) { p -= 1.5 / d; return n * p * p + 0.75; }
    if (p < 2.5 / d) { p -= 2.25 / d; return n * p * p + 0.9375; }
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}

double elasticOut(double p) {
    // At p = 1 the formula would give about 1.0005, as a little of the swing is left, so the ends
    // are returned exactly.
    if (p == 0 || p == 1) return p;
    return std::pow(2, -10 * p) * std::sin((p * 10 - 0.75) * (2 * pi / 3)) + 1;
}

// In-out from an in curve: first half in, second half mirrored out.
template <class In>
double inOut(In in, double p) {
    // For a square curve at p = 0.75, in(0.5) is 0.25, so the result is 1 - 0.125 = 0.875.
    return p < 0.5 ? in(2 * p) / 2 : 1 - in(2 - 2 * p) / 2;
}

}  // namespace

double ease(Ease e, double p) {
    // Pins both ends for all curves; expoIn's power alone would start at 2^-10, not at 0.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    auto powIn = [](int n) { return [n](double q) { return std::pow(q, n); }; };
    auto sineIn = [](double q) { return 1 - std::cos(q * pi / 2); };
    auto expoIn = [](double q) { return q == 0 ? 0 : std::pow(2, 10 * q - 10); };
    auto circIn = [](double q) { return 1 - std::sqrt(1 - q * q); };
    auto backIn = [](double q) { const double s = 1.70158; return q * q * ((s + 1) * q - s); };
    auto elasticIn = [](double q) { return 1 - elasticOut(1 - q); };
    auto bounceIn = [](double q) { return 1 - bounceOut(1 - q); };
    auto out = [](auto in, double q) { return 1 - in(1 - q); };
    switch (e) {
        case Ease::Linear: return p;
        case Ease::QuadIn: return powIn(2)(p);
        case Ease::QuadOut: return out(powIn(2), p);
        case Ease::QuadInOut: return inOut(powIn(2), p);
        case Ease::CubicIn: return powIn(3)(p);
        case Ease::CubicOut: return out(powIn(3), p);
        case Ease::CubicInOut: return inOut(powIn(3), p);
        case Ease::QuartIn: return powIn(4)(p);
        case Ease::QuartOut: return out(powIn(4), p);
        case Ease::QuartInOut: return inOut(powIn(4), p);
        case Ease::QuintIn: return powIn(5)(p);
        case Ease::QuintOut: return out(powIn(5), p);
        case Ease::QuintInOut: return inOut(powIn(5), p);
        case Ease::SineIn: return sineIn(p);
        case Ease::SineOut: return out(sineIn, p);
        case Ease::SineInOut: return inOut(sineIn, p);
        case Ease::ExpoIn: return expoIn(p);
        case Ease::ExpoOut: return out(expoIn, p);
        case Ease::ExpoInOut: return inOut(expoIn, p);
        case Ease::CircIn: return circIn(p);
        case Ease::CircOut: return out(circIn, p);
        case Ease::CircInOut: return inOut(circIn, p);
        case Ease::BackIn: return backIn(p);
        case Ease::BackOut: return out(backIn, p);
        case Ease::BackInOut: return inOut(backIn, p);
        case Ease::ElasticIn: return elasticIn(p);
        case Ease::ElasticOut: return elasticOut(p);
        case Ease::ElasticInOut: return inOut(elasticIn, p);
        case Ease::BounceIn: return bounceIn(p);
        case Ease::BounceOut: return bounceOut(p);
        case Ease::BounceInOut: return inOut(bounceIn, p);
    }
    return p;
}

}  // namespace eng
