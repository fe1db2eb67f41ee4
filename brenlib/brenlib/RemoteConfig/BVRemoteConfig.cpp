/*
 * Holds the platform-independent part of the remote configuration: the fetch cycle and the numeric
 * reads derived from others. A fetch goes out through the platform's _requestFetch and ends in
 * fetchWasCompleted, which tells the bus, sets the status and then calls the completion.
 */
#include "brenlib/RemoteConfig/BVRemoteConfig.h"

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/RemoteConfig/BVRemoteConfig_Android.h"

BVRemoteConfig* BVRemoteConfig::shared() {
    static BVRemoteConfig* const instance = new BVRemoteConfig_Android;
    return instance;
}

void BVRemoteConfig::initialize() {
    setup(BVDirectory::getFullPathForFileName("config/remote_config_defaults.json"));
    requestFetch(nullptr);
    // Later calls of requestFetch do not come through here, so the result of the previous fetch
    // stands until the new one ends.
    _fetchStatus = Requested;
}

void BVRemoteConfig::requestFetch(const std::function<void(bool)>& completion) {
    _completion = completion;
    _requestFetch();
}

void BVRemoteConfig::fetchWasCompleted(bool success) {
    BVDebug::log("RemoteConfig", "Fetch was completed with success = " + std::to_string(success));
    // Taken first: a listener, or the completion itself, may ask for the next fetch.
    const auto completion = std::exchange(_completion, nullptr);
    BVEventBus::shared()->post(brenlib::events::OnRemoteConfigFetched{success});
    _fetchStatus = success ? Succeeded : Failed;
    if (completion) completion(success);
}

int BVRemoteConfig::getInt(const std::string& key) {
    return getLong(key);
}

float BVRemoteConfig::getFloat(const std::string& key) {
    // Rounds to the nearest float, so a value of 0.1 no longer equals the double 0.1.
    return static_cast<float>(getDouble(key));
}
