/*
 * Configures the Adjust SDK from a JSON file and starts it, logging whether its sessions succeed.
 * The callbacks are all set before the start, which receives the finished configuration.
 */
#include "brenlib/Attribution/BVAdjust.h"

#include "attribution/Adjust2dx.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVJson.h"

using attribution::Adjust2dx;

namespace {

constexpr const char* kTag = "BVAdjust";

bool acceptDeferredDeeplink(std::string link) {
    // The link goes back to the SDK as if the app had been opened with it; returning true lets the
    // SDK open it as well.
    Adjust2dx::appWillOpenUrl(link);
    return true;
}

}  // namespace

BVAdjustConfig::BVAdjustConfig(const rapidjson::Value& json) : _token(BVJson::getString(json, "token")) {}

BVAdjust* BVAdjust::shared() {
    static auto* const instance = new BVAdjust;
    return instance;
}

void BVAdjust::initialize(bool userConsent) {
    rapidjson::Document json;
    // If parsing fails, Adjust is not started and any earlier _config stays in place.
    if (!BVJson::parseFile(BVDirectory::getFullPathForFileName("config/adjust.json"), json)) {
        return BVDebug::warn(kTag, "Adjust not initialized because config file was not found.");
    }
    shared()->_config = std::make_unique<BVAdjustConfig>(json);

    attribution::AdjustConfig2dx config(shared()->_config->getToken(), attribution::kProductionEnvironment);
    config.setSessionSuccessCallback(adjustSessionSuccess);
    config.setSessionFailureCallback(adjustSessionFailure);
    // The consent is passed on only as the permission to read the IDFA.
    config.setAllowIdfaReading(userConsent);
    config.setDeferredDeeplinkCallback(acceptDeferredDeeplink);
    Adjust2dx::start(config);
}

void BVAdjust::adjustSessionSuccess(const attribution::Session&) {
    BVDebug::log(kTag, "Adjust session SUCCESS!");
}

void BVAdjust::adjustSessionFailure(const attribution::Session&) {
    BVDebug::log(kTag, "Adjust session FAILURE.");
}
