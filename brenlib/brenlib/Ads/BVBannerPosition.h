#pragma once

#include <rapidjson/fwd.h>

#include <string>

/// Where on the screen the banner sits.
struct BVBannerPosition {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Bottom };

    static const BVBannerPosition TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight;

    constexpr BVBannerPosition() = default;
    constexpr BVBannerPosition(Horizontal horizontal, Vertical vertical)
        : horizontal(horizontal), vertical(vertical) {}
    /// The position that the member "bannerPosition" of `config` names, else bottom center.
    explicit BVBannerPosition(const rapidjson::Value& config);

    /// Such as "bottom center": the form in the configuration file and on the Java side.
    std::string getName() const;

    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Bottom;
};
