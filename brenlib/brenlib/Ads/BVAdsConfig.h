#pragma once

#include <rapidjson/fwd.h>

#include <string>

#include "brenlib/Ads/BVBannerPosition.h"

/// The ad network's identifiers for one platform.
struct BVAdUnitsConfig {
    BVAdUnitsConfig() = default;
    explicit BVAdUnitsConfig(const rapidjson::Value& json);

    std::string appKey;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

/// The content of "config/ads.json", with the user's consent.
struct BVAdsConfig {
    BVAdsConfig() = default;
    explicit BVAdsConfig(const rapidjson::Value& json);

    BVAdUnitsConfig units;
    BVBannerPosition bannerPosition;
    bool userConsent = true;
    bool smartBanner = false;
    int reloadAdInterval = 0;
    float rewardCallbackWait = 0;
};
