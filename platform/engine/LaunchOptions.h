#pragma once

#include <string>

namespace engine {

/// What a phone would know about itself. The host sets it before the launch.
struct LaunchOptions {
    static LaunchOptions& shared();

    /// The screen and its cut-out, in pixels.
    int width = 1280;
    int height = 720;
    int topInset = 0;
    std::string language = "en";
    /// "HOST:PORT" that stands in for content.localhost; empty when offline.
    std::string service;
    bool headless = false;
    /// Seconds after which the app leaves by itself; 0 for never.
    double quitAfter = 0;
    /// Where to leave a picture of each scene; empty for nowhere.
    std::string screenshotFolder;
};

}  // namespace engine
