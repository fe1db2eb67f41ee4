#pragma once

#include <cstddef>
#include <optional>
#include <vector>

/// The control value of a Bézier segment: `value` moved along the tangent of `angle` (radians).
float findFloatBezierPosition(float value, float angle, float weight, float duration);

/// The cubic Bézier between two values at `u`, from 0 to 1.
float cubicFloats(float firstValue, float secondValue, float firstAngle, float firstWeight, float secondAngle,
                  float secondWeight, float duration, float u);

/// A keyframe curve over time; T is float or engine::Vec2. One thread only, even for reading.
template <class T>
class BVCurve {
public:
    enum class Mode { Cubic = 0, Linear = 2 };

    struct BVKeyframe {
        float time;
        Mode mode;  ///< Of the segment that starts here.
        float inAngle;
        float inWeight;
        float outAngle;
        float outWeight;
        T value;
    };

    /// Eases from `from` at time 0 to `to` at time 1.
    static BVCurve easeInOut(const T& from, const T& to);

    /// Adds a cubic keyframe. The reference lasts until the next one is added.
    BVKeyframe& addKeyframe(float time, float inAngle, float inWeight, float outAngle, float outWeight,
                            const T& value);

    /// Holds the first and the last value outside the keyframes; T{} when there are none.
    T evaluate(float time) const;

    /// Throws std::runtime_error when `first` has no valid mode.
    static T interpolate(float time, const BVKeyframe& first, const BVKeyframe& second);
    static T cubic(float u, const BVKeyframe& first, const BVKeyframe& second);

private:
    bool segmentHolds(std::size_t segment, float time) const;

    std::vector<BVKeyframe> _keyframes;
    /// Spares the search while the curve is followed frame by frame.
    mutable std::optional<std::size_t> _lastSegment;
};
