#pragma once

#include "brenlib/Ads/BVAds.h"

class BVAds_Android final : public BVAds {
public:
    /// Each passes a code from the Java side to the latest request of its kind, if there was one.
    void onInterstitialDone(int code);
    void onRewardedDone(int code);

private:
    void setup(BVAdsConfig* config) override;
    void _showBanner(BVBannerPosition position) override;
    void _hideBanner() override;
    void _showInterstitial(const Completion& completion) override;
    void _showRewarded(const Completion& completion) override;
    bool _isBannerVisible() override;
    bool _isInterstitialReady() override;
    bool _isRewardedReady() override;
    void _setBannerBackgroundColor(const engine::Color& color) override;
    float _getScreenHeightFactor() override;
    float _getBannerHeight() override;
    float _getBannerWidth() override;

    /// Kept after they have run: an ad that is displayed reports twice.
    Completion _interstitialCompletion;
    Completion _rewardedCompletion;
};
