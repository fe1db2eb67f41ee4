/*
 * Bends linear progress into eased progress and blends property values with it. Each curve is
 * written once, in its "in" form, and `out` and `inOut` derive the others by mirroring it.
 */
#include "ui/Types.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float quad(float t) {
    return t * t;
}

float cubic(float t) {
    return t * t * t;
}

float sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

// Dips below 0 before it rises, to about -0.09 at 0.5, so eased progress can leave the range from
// 0 to 1.
float back(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return t * t * (t + kTenPercentOvershoot * (t - 1));
}

float elastic(float t) {
    constexpr float kSwings = 3.25f, kDamping = 10;
    return std::exp2(kDamping * (t - 1)) * std::cos((1 - t) * kSwings * 2 * kPi);
}

// Used through `out`, it touches the end value at 1/7, 3/7, 5/7 and 1.
float bounce(float t) {
    constexpr float kBounces = 3.5f;
    return t * t * std::abs(std::cos((1 - t) * kBounces * kPi));
}

float out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

// Two half-size copies that meet at 0.5: `quad` gives 0.125 at 0.25 and 0.875 at 0.75.
float inOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float applyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::QuadIn: return quad(t);
        case Ease::QuadOut: return out(quad, t);
        case Ease::QuadInOut: return inOut(quad, t);
        case Ease::CubicIn: return cubic(t);
        case Ease::CubicOut: return out(cubic, t);
        case Ease::CubicInOut: return inOut(cubic, t);
        case Ease::SineIn: return sine(t);
        case Ease::SineOut: return out(sine, t);
        case Ease::SineInOut: return inOut(sine, t);
        case Ease::BackIn: return back(t);
        case Ease::BackOut: return out(back, t);
        case Ease::BackInOut: return inOut(back, t);
        case Ease::ElasticOut: return out(elastic, t);
        case Ease::BounceOut: return out(bounce, t);
    }
    return t;
}

// Blends the numbers alone; the text of the result is empty.
Value interpolate(const Value& from, const Value& to, float fraction) {
    Value result;
    for (size_t i = 0; i < result.numbers.size(); ++i) {
        result.numbers[i] = std::lerp(from.numbers[i], to.numbers[i], fraction);
    }
    return result;
}

}  // namespace ui
