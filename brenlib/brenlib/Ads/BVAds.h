#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "brenlib/Ads/BVAdsConfig.h"
#include "brenlib/Misc/BVTimer.h"

class BVAnalyticsEvent;

namespace engine {
struct Color;
}

/// How a request for a full-screen ad went. Every result but Shown is the last one of its request.
enum class BVAdsResult {
    NotInitialized,
    Unknown,
    Disabled,   ///< Interstitials are off, altogether or for this placement.
    NotNeeded,  ///< It is not this placement's turn yet.
    Finished,
    Dismissed,  ///< For a rewarded ad: closed before its reward.
    Completed,
    Shown,  ///< The ad is on screen; another result follows.
    Busy,
    TooSoon,
    Error508,
    Error509,
    Error510,
    Error520,
};

/// The banner, interstitials and rewarded ads. From the request of a full-screen ad to its last
/// result the audio engine is paused and the loading overlay is up. A refusal is answered at once,
/// any other result in a later frame; callbacks may be empty. Engine thread only.
class BVAds {
public:
    using Callback = std::function<void(BVAdsResult)>;

    /// Posted on the event bus.
    struct InterstitialLoaded {};

    static constexpr const char* configFilePath = "config/ads.json";

    static BVAds* shared();

    /// Only the first call counts. Until then requests are refused and queries give 0 or false.
    void initialize(bool userConsent);
    bool isInitialized() const { return _initialized; }

    void showInterstitial(const Callback& callback, bool = false);
    /// Also sends `event` when the ad is shown.
    void showInterstitial(const BVAnalyticsEvent& event, const Callback& callback, bool = false);
    /// Shows an ad on every nth request, n being the remote value "interstitial_" + `placement`.
    void showInterstitialIfNeeded(const std::string& placement, const Callback& callback, bool = false);
    bool isInterstitialReady();
    /// The least time from a completed rewarded ad to the next interstitial.
    virtual void setMinInterstitialInterval(int seconds);
    /// The requests of a placement since its last ad.
    int getInterstitialCount(const std::string& placement) const;
    /// Adds one to the total that is kept in the user data.
    void increaseInterstitialCount();

    void showRewarded(const Callback& callback);
    /// Also sends `event` when the ad is shown and when it is completed.
    void showRewarded(const BVAnalyticsEvent& event, const Callback& callback);
    bool isRewardedReady();

    /// At the position last asked for.
    void showBanner();
    void showBanner(BVBannerPosition position);
    void hideBanner();
    /// Asked for and not hidden since, whether or not one has loaded.
    virtual bool isBannerWanted() const;
    bool isBannerVisible();
    void setBannerBackgroundColor(const engine::Color& color);
    /// In design units.
    float getBannerHeight();
    float getBannerWidth();
    /// Pixels per design unit.
    float getScreenHeightFactor();

    BVAdsResult getResult(int platformCode) const;
    /// Dispatches the engine event BVEvents::bannerVisibilityDidChange.
    void dispatchBannerVisibilityChangeEvent();
    void onInterstitialLoaded();

protected:
    /// Takes each code that the platform reports for one ad.
    using Completion = std::function<void(int)>;

    BVAds();
    ~BVAds() = default;

    virtual void setup(BVAdsConfig* config) = 0;
    virtual void _showBanner(BVBannerPosition position) = 0;
    virtual void _hideBanner() = 0;
    virtual void _showInterstitial(const Completion& completion) = 0;
    virtual void _showRewarded(const Completion& completion) = 0;
    virtual bool _isBannerVisible() = 0;
    virtual bool _isInterstitialReady() = 0;
    virtual bool _isRewardedReady() = 0;
    virtual void _setBannerBackgroundColor(const engine::Color& color) = 0;
    virtual float _getScreenHeightFactor() = 0;
    virtual float _getBannerHeight() = 0;
    virtual float _getBannerWidth() = 0;

private:
    void initAdsResultMap();
    std::optional<BVAdsResult> interstitialRefusal() const;
    bool checkNoAdIsShowing() const;
    bool checkInterstitialInterval() const;
    void onInterstitialCode(int code, const Callback& callback);
    void onRewardedCode(int code, const Callback& callback);

    bool _initialized = false;
    BVAdsConfig _config;
    BVBannerPosition _bannerPosition;
    bool _bannerWanted = false;
    bool _bannerEnabled = true;
    bool _interstitialsEnabled = true;
    bool _interstitialShowing = false;
    bool _rewardedShowing = false;
    std::map<std::string, int> _interstitialCounts;
    int _minInterstitialInterval = 0;
    BVTimer _intervalTimer;
    std::map<int, BVAdsResult> _resultMap;
};
