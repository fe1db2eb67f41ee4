#pragma once

/// The application's lifecycle events.
struct BVEvents {
    /// Posted on the event bus, before the audio engine is paused or resumed.
    struct ApplicationDidEnterBackground {};
    struct ApplicationWillEnterForeground {};

    /// Names of custom events on the engine's event dispatcher.
    static constexpr const char* applicationDidEnterBackground = "BVApplication_DidEnterBackground";
    static constexpr const char* applicationWillEnterForeground = "BVApplication_WillEnterForeground";
    static constexpr const char* applicationWillResignActive = "BVApplication_WillResignActive";
    static constexpr const char* applicationDidBecomeActive = "BVApplication_DidBecomeActive";
    static constexpr const char* bannerVisibilityDidChange = "BVAds_BannerVisibilityDidChange";
};
