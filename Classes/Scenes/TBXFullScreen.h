#pragma once

#include <string>

namespace tbx {

/// A scene of the class `Base` that has the whole screen to itself: no banner, and no safe area.
template <class Base>
class FullScreen : public Base {
public:
    std::string getSafeAreaViewName() const override { return {}; }
    std::string getBannerAreaViewName() const override { return {}; }
    bool requiresBanner() const override { return false; }
};

}  // namespace tbx
