/*
 * Builds the ad settings from parsed JSON, keeping only the running platform's ad units.
 * userConsent is not read here, so it keeps its initial value until other code sets it.
 */
#include "brenlib/Ads/BVAdsConfig.h"

#include "brenlib/Application/BVPlatform.h"
#include "brenlib/Misc/BVJson.h"

BVAdUnitsConfig::BVAdUnitsConfig(const rapidjson::Value& json)
    : appKey(BVJson::getString(json, "appKey")),
      banner(BVJson::getString(json, "banner")),
      interstitial(BVJson::getString(json, "interstitial")),
      rewarded(BVJson::getString(json, "rewarded")) {}

// The units are nested by platform: the lookup goes through "units" and then "android", the value
// of BVPlatform::id().
BVAdsConfig::BVAdsConfig(const rapidjson::Value& json)
    : units(BVJson::getObject(BVJson::getObject(json, "units"), BVPlatform::id())),
      bannerPosition(json),
      smartBanner(BVJson::getBool(json, "smartBanner")),
      reloadAdInterval(BVJson::getInt(json, "reloadAdInterval")),
      rewardCallbackWait(BVJson::getFloat(json, "rewardCallbackWait")) {}
