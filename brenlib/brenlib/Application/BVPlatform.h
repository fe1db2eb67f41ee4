#pragma once

#include <string>

/// The platform and the app's version on it.
class BVPlatform {
public:
    /// Selects the platform's entries in configuration files.
    static std::string id() { return "android"; }
    static std::string name() { return "Android"; }
    static int getSystemVersion();
    static int getVersionCode();
};

namespace brenlib::utils::platform {

inline std::string getName() {
    return BVPlatform::id();
}

/// The store that the build is for.
inline std::string getFlavor() {
    return "google";
}

}  // namespace brenlib::utils::platform
