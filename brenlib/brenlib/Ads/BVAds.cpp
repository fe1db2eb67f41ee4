/*
 * Decides whether a full-screen ad may be shown, hands it to the platform subclass and turns the
 * codes that come back into results. A request first passes the refusal checks; then a showing
 * flag goes up, the platform is called, and audio and screen make way. Codes arrive in the two
 * code handlers, where Shown keeps that state and any other result undoes it. Interstitials and
 * rewarded ads block each other through their flags, and a finished rewarded ad starts the timer
 * that holds back interstitials. Banners keep their own state and announce changes by an engine
 * event.
 */
#include "brenlib/Ads/BVAds.h"

#include <algorithm>
#include <vector>

#include "brenlib/Ads/BVAds_Android.h"
#include "brenlib/Analytics/BVAnalyticsEvent.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "brenlib/UI/BVLoadingView.h"
#include "engine/EventDispatcher.h"

namespace {

using enum BVAdsResult;
using Callback = BVAds::Callback;

constexpr const char* kTag = "BVAds";
constexpr const char* kInterstitialCountKey = "interstitial_count";

void breadcrumb(const std::string& message) {
    BVCrashAnalytics::shared()->log(kTag, message);
}

void warn(const std::string& message) {
    BVCrashAnalytics::shared()->warn(kTag, message);
}

void answer(const Callback& callback, BVAdsResult result) {
    if (callback) callback(result);
}

// Both values are captured by copy, since the task runs after the code handler has returned. By
// then the handler has updated its flags, so a callback that gets a last result can ask for the
// next ad.
void answerLater(const char* taskName, const Callback& callback, BVAdsResult result) {
    if (callback) BVCocosThread::invoke(taskName, [callback, result] { callback(result); });
}

/// `callback`, followed by `event` for each of `results`.
Callback sending(const BVAnalyticsEvent& event, std::vector<BVAdsResult> results, const Callback& callback) {
    // Captures copies, because the wrapper outlives the call that made it. The callback runs
    // before the event is sent.
    return [=](BVAdsResult result) {
        answer(callback, result);
        if (std::ranges::count(results, result) > 0) event.send();
    };
}

void makeWayForAd() {
    BVApplication::shared()->getAudioEngine()->pause();
    BVLoadingView::show("");
}

void returnFromAd() {
    BVLoadingView::hide();
    BVApplication::shared()->getAudioEngine()->resume();
}

}  // namespace

BVAds* BVAds::shared() {
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static BVAds* const instance = new BVAds_Android;
    return instance;
}

BVAds::BVAds() {
    initAdsResultMap();
}

void BVAds::initAdsResultMap() {
    // Several codes may share a result: 1022 and 1036 both mean Busy, 509 and 1023 both Error509.
    // A code that should keep an ad open must map to Shown, because the handlers treat anything
    // else as its end.
    _resultMap = {
        {-2000, NotInitialized},
        {-1000, Unknown},
        {-100, Finished},
        {-2, Dismissed},
        {-1, Completed},
        {0, Shown},
        {508, Error508},
        {509, Error509},
        {510, Error510},
        {520, Error520},
        {1022, Busy},
        {1023, Error509},
        {1036, Busy},
    };
}

BVAdsResult BVAds::getResult(int platformCode) const {
    const auto found = _resultMap.find(platformCode);
    // A code that is not in the map, such as 3, becomes Unknown and so ends its ad.
    return found == _resultMap.end() ? Unknown : found->second;
}

void BVAds::initialize(bool userConsent) {
    if (_initialized) return;
    BVDebug::log("Ads", "Initialize");
    rapidjson::Document json;
    BVDebug::ensure(BVJson::parseFile(configFilePath, json), "Could not load config/ads.json");
    BVDebug::log(kTag, "Creating configuration based on JSON");
    _config = BVAdsConfig(json);
    // Set after the assignment above, which replaces the whole configuration and would overwrite
    // it.
    _config.userConsent = userConsent;
    _bannerPosition = _config.bannerPosition;
    // The platform gets a pointer to the member, not to a local, so it stays valid as long as this
    // object does.
    setup(&_config);
    // Raised last: requests made while setup runs are still answered with NotInitialized.
    _initialized = true;
}

void BVAds::showInterstitial(const Callback& callback, bool) {
    if (!_initialized) return answer(callback, NotInitialized);
    breadcrumb("Show interstitial.");
    // Returns before any state changes, so a refused request leaves audio, overlay and flags as
    // they were.
    if (const auto refusal = interstitialRefusal()) return answer(callback, *refusal);
    // From here until the last result, any further request for a full-screen ad is answered Busy.
    _interstitialShowing = true;
    _showInterstitial([this, callback](int code) { onInterstitialCode(code, callback); });
    breadcrumb("Interstitial was shown. Waiting for completion.");
    makeWayForAd();
}

void BVAds::showInterstitial(const BVAnalyticsEvent& event, const Callback& callback, bool) {
    showInterstitial(sending(event, {Shown}, callback));
}

// Gives the first reason that applies, in the order disabled, busy, too soon, or nothing when the
// ad may go ahead.
std::optional<BVAdsResult> BVAds::interstitialRefusal() const {
    if (!_interstitialsEnabled) {
        breadcrumb("Not showing interstitial because interstitial ads are disabled.");
        return Disabled;
    }
    if (!checkNoAdIsShowing()) return Busy;
    if (!checkInterstitialInterval()) return TooSoon;
    return std::nullopt;
}

// Rewarded requests go through this check too, so neither kind can start over the other.
bool BVAds::checkNoAdIsShowing() const {
    if (!_interstitialShowing && !_rewardedShowing) return true;
    breadcrumb("Not showing interstitial because another ad is already being showed.");
    return false;
}

bool BVAds::checkInterstitialInterval() const {
    const double elapsed = _intervalTimer.getElapsedTime();
    // A timer that is not running never refuses. With a minimum of 30, 20 seconds elapsed is too
    // soon and exactly 30 is enough.
    const bool tooSoon = _intervalTimer.isRunning() && elapsed < _minInterstitialInterval;
    breadcrumb(brenlib::formatString(
        tooSoon ? "Not showing interstitial because of minimum interstitial interval (current=%f, min=%d)"
                : "Interstitial interval is OK. Last one was shown %fs ago (min=%d)",
        elapsed, _minInterstitialInterval));
    return !tooSoon;
}

// Runs once for each code of an ad, typically Shown and later a closing one. Only the closing one
// gives back audio and screen and lowers the flag.
void BVAds::onInterstitialCode(int code, const Callback& callback) {
    const BVAdsResult result = getResult(code);
    answerLater("interstitial_call_handler", callback, result);
    if (result == Shown) return;
    returnFromAd();
    _interstitialShowing = false;
    warn("Interstitial was NOT shown. Probably it is not loaded yet. Code: " + std::to_string(code));
}

void BVAds::showInterstitialIfNeeded(const std::string& placement, const Callback& callback, bool) {
    if (!_initialized) return answer(callback, NotInitialized);
    breadcrumb("Show interstitial if needed = " + placement);
    if (!_interstitialsEnabled) {
        breadcrumb("Interstitial ignored because interstitial ads are disabled");
        return answer(callback, Disabled);
    }
    const int requestsPerAd = BVRemoteConfig::shared()->getInt("interstitial_" + placement);
    // A remote value of zero or less switches the placement off, and the request is not counted.
    if (requestsPerAd <= 0) return answer(callback, Disabled);

    const int count = ++_interstitialCounts[placement];
    breadcrumb(brenlib::formatString("Interstitial %s (%d, %d)", placement.c_str(), count, requestsPerAd));
    // With a remote value of 3, requests one and two are answered NotNeeded and the third asks for
    // an ad. If that is refused, the count stays at 3 and the fourth request tries again at once.
    if (count < requestsPerAd) {
        breadcrumb("Interstitial NOT showed");
        return answer(callback, NotNeeded);
    }
    showInterstitial([this, placement, callback](BVAdsResult result) {
        // The count starts over only once an ad has really been on screen; refusals and errors
        // leave it alone.
        if (result == Shown || result == Finished) {
            breadcrumb("Interstitial showed");
            _interstitialCounts[placement] = 0;
        }
        answer(callback, result);
    });
}

bool BVAds::isInterstitialReady() {
    // The platform is asked only after setup; the other queries below follow the same pattern.
    return _initialized && _isInterstitialReady();
}

void BVAds::setMinInterstitialInterval(int seconds) {
    _minInterstitialInterval = seconds;
    BVDebug::log(kTag, "Set min interstitial interval: " + std::to_string(seconds));
}

int BVAds::getInterstitialCount(const std::string& placement) const {
    // Looks up without inserting, so asking about an unknown placement gives 0 and adds no entry.
    const auto found = _interstitialCounts.find(placement);
    return found == _interstitialCounts.end() ? 0 : found->second;
}

void BVAds::increaseInterstitialCount() {
    BVUserData* store = BVUserData::shared();
    store->setInt(kInterstitialCountKey, store->getInt(kInterstitialCountKey) + 1, true);
}

void BVAds::onInterstitialLoaded() {
    BVEventBus::shared()->post(InterstitialLoaded{});
}

void BVAds::showRewarded(const Callback& callback) {
    if (!_initialized) return answer(callback, NotInitialized);
    breadcrumb("Show rewarded ad.");
    // Unlike interstitials, rewarded ads are held back neither by the minimum interval nor by the
    // interstitial switch.
    if (!checkNoAdIsShowing()) return answer(callback, Busy);
    _rewardedShowing = true;
    _showRewarded([this, callback](int code) { onRewardedCode(code, callback); });
    breadcrumb("Rewarded was shown! Waiting for completion.");
    makeWayForAd();
}

void BVAds::showRewarded(const BVAnalyticsEvent& event, const Callback& callback) {
    // An ad that reports both Shown and Completed sends the event twice; Finished sends none.
    showRewarded(sending(event, {Completed, Shown}, callback));
}

void BVAds::onRewardedCode(int code, const Callback& callback) {
    const BVAdsResult result = getResult(code);
    answerLater("rewarded_call_handler", callback, result);
    if (result == Shown) return;
    returnFromAd();
    _rewardedShowing = false;
    if (result == Finished || result == Completed) {
        breadcrumb("Rewarded completion was called: " + std::to_string(code));
        // Only an ad that ran to its end starts the wait. After a dismissed or failed one the next
        // interstitial is not delayed.
        _intervalTimer.restart();
    } else {
        warn("Rewarded was NOT shown... May be not ready. Code: " + std::to_string(code));
    }
}

bool BVAds::isRewardedReady() {
    return _initialized && _isRewardedReady();
}

void BVAds::showBanner() {
    showBanner(_bannerPosition);
}

void BVAds::showBanner(BVBannerPosition position) {
    if (!_initialized) return;
    breadcrumb("Show banner.");
    if (!_bannerEnabled) return breadcrumb("Not showing banner because it is disabled.");
    // State is updated before the event goes out, so a listener that asks isBannerWanted gets the
    // new answer. The position is kept for a later showBanner without arguments.
    _bannerWanted = true;
    _bannerPosition = position;
    _showBanner(position);
    dispatchBannerVisibilityChangeEvent();
}

void BVAds::hideBanner() {
    if (!_initialized) return;
    breadcrumb("Hide banner.");
    _bannerWanted = false;
    _hideBanner();
    dispatchBannerVisibilityChangeEvent();
}

bool BVAds::isBannerWanted() const {
    return _initialized && _bannerWanted;
}

bool BVAds::isBannerVisible() {
    return _initialized && _isBannerVisible();
}

void BVAds::setBannerBackgroundColor(const engine::Color& color) {
    if (_initialized) _setBannerBackgroundColor(color);
}

float BVAds::getBannerHeight() {
    return _initialized ? _getBannerHeight() : 0;
}

float BVAds::getBannerWidth() {
    return _initialized ? _getBannerWidth() : 0;
}

float BVAds::getScreenHeightFactor() {
    return _initialized ? _getScreenHeightFactor() : 0;
}

// Sent after each accepted show or hide, even when nothing changed. The event carries no state, so
// listeners have to query it.
void BVAds::dispatchBannerVisibilityChangeEvent() {
    engine::EventDispatcher::shared().dispatchCustomEvent(BVEvents::bannerVisibilityDidChange);
}
