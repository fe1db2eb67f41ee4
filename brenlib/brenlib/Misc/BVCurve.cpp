/*
 * Evaluates keyframe curves for floats and 2D vectors. `evaluate` holds the end values, finds the
 * segment around the time and passes its two keyframes to `interpolate`, which turns the time into
 * a fraction and blends by the mode of the first. The formulas work on floats, and `combine`
 * applies them to each axis. The keyframes stay sorted by time, which the search and the
 * remembered segment both rely on.
 */
#include "brenlib/Misc/BVCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Geometry.h"

namespace {

/// Applies a formula on floats to two values, axis by axis.
template <class Formula>
float combine(float a, float b, Formula formula) {
    return formula(a, b);
}

template <class Formula>
engine::Vec2 combine(const engine::Vec2& a, const engine::Vec2& b, Formula formula) {
    return {formula(a.x, b.x), formula(a.y, b.y)};
}

}  // namespace

// The slope times the distance covered: value 2, angle π/4, weight 0.5 and duration 4 give 2 + 1 *
// 0.5 * 4 = 4.
float findFloatBezierPosition(float value, float angle, float weight, float duration) {
    return value + std::tan(angle) * weight * duration;
}

float cubicFloats(float firstValue, float secondValue, float firstAngle, float firstWeight, float secondAngle,
                  float secondWeight, float duration, float u) {
    const float firstControl = findFloatBezierPosition(firstValue, firstAngle, firstWeight, duration);
    // This tangent points back in time from the second value, so a curve arriving with slope 1 has
    // the angle 3π/4, whose tangent is -1.
    const float secondControl = findFloatBezierPosition(secondValue, secondAngle, secondWeight, duration);
    const float v = 1 - u;
    return v * v * v * firstValue + 3 * u * v * v * firstControl + 3 * u * u * v * secondControl +
           u * u * u * secondValue;
}

template <class T>
BVCurve<T> BVCurve<T>::easeInOut(const T& from, const T& to) {
    // Flat, but pointing backwards. Both control values then practically equal their own
    // keyframe's value, which leaves 3u² - 2u³ between 0 and 1: a quarter of the way in, the value
    // is about 0.156.
    constexpr float kFlatInAngle = std::numbers::pi_v<float>;
    BVCurve curve;
    curve.addKeyframe(0, kFlatInAngle, 0, 0, 1, from);
    curve.addKeyframe(1, kFlatInAngle, 1, 0, 0, to);
    return curve;
}

template <class T>
typename BVCurve<T>::BVKeyframe& BVCurve<T>::addKeyframe(float time, float inAngle, float inWeight,
                                                         float outAngle, float outWeight, const T& value) {
    // An insertion shifts the positions behind it, so the remembered index may point at another
    // segment.
    _lastSegment.reset();
    // A keyframe with a time already present goes behind the existing one.
    const auto next = std::ranges::upper_bound(_keyframes, time, {}, &BVKeyframe::time);
    return *_keyframes.insert(next, {time, Mode::Cubic, inAngle, inWeight, outAngle, outWeight, value});
}

template <class T>
T BVCurve<T>::evaluate(float time) const {
    if (_keyframes.empty()) return T{};
    // NaN fails every comparison. Without its own test the search would end past the last keyframe
    // and the code below would read beyond the vector.
    if (std::isnan(time) || time <= _keyframes.front().time) return _keyframes.front().value;
    if (time >= _keyframes.back().time) return _keyframes.back().value;
    if (!_lastSegment || !segmentHolds(*_lastSegment, time)) {
        const auto next = std::ranges::upper_bound(_keyframes, time, {}, &BVKeyframe::time);
        // The time now lies strictly between the first and last keyframes, so `next` is neither
        // the beginning nor the end. With keyframes at 0, 1 and 3, time 2 finds index 2 and thus
        // segment 1. As `next` is strictly later than `time`, the segment has a length above zero
        // to divide by.
        _lastSegment = static_cast<std::size_t>(next - _keyframes.begin()) - 1;
    }
    return interpolate(time, _keyframes[*_lastSegment], _keyframes[*_lastSegment + 1]);
}

template <class T>
bool BVCurve<T>::segmentHolds(std::size_t segment, float time) const {
    // Both ends count: on a shared keyframe the remembered segment still answers, with its end
    // value at u = 1.
    return _keyframes[segment].time <= time && time <= _keyframes[segment + 1].time;
}

template <class T>
T BVCurve<T>::interpolate(float time, const BVKeyframe& first, const BVKeyframe& second) {
    const float u = (time - first.time) / (second.time - first.time);
    switch (first.mode) {
        case Mode::Cubic: return cubic(u, first, second);
        case Mode::Linear:
            return combine(first.value, second.value, [u](float a, float b) { return a + u * (b - a); });
    }
    // Reached when the mode holds a number outside the enum, such as 1.
    throw std::runtime_error("Invalid interpolation mode");
}

template <class T>
T BVCurve<T>::cubic(float u, const BVKeyframe& first, const BVKeyframe& second) {
    // All axes share the angles, weights and duration; only the values differ.
    return combine(first.value, second.value, [&](float a, float b) {
        return cubicFloats(a, b, first.outAngle, first.outWeight, second.inAngle, second.inWeight,
                           second.time - first.time, u);
    });
}

// The template bodies are visible only here, so a further type needs its own line or it will not
// link.
template class BVCurve<float>;
template class BVCurve<engine::Vec2>;
