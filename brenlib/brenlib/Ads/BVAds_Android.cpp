/*
 * Forwards ad requests to static methods of a Java class and brings that class's reports back to
 * the engine. A request for a full-screen ad first stores its completion and then calls Java; the
 * result arrives later through one of the exported JNI functions, which passes it through
 * BVCocosThread to the shared ads object. Banner sizes come from Java relative to the screen and
 * are scaled here to the engine's visible size.
 */
#include "brenlib/Ads/BVAds_Android.h"

#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVColor.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Director.h"
#include "engine/Jni.h"

using engine::jni::callStatic;

namespace {

// The exported functions at the end of the file spell the same package and class in their names,
// so a rename on the Java side must change both.
constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/ads/AdsManager";

engine::Size visibleSize() {
    return engine::Director::shared().getVisibleSize();
}

// The cast is unchecked: it relies on BVAds::shared() being a BVAds_Android.
BVAds_Android* ads() {
    return static_cast<BVAds_Android*>(BVAds::shared());
}

}  // namespace

void BVAds_Android::setup(BVAdsConfig* config) {
    callStatic(kJavaClass, "setup", configFilePath, config->userConsent);
}

void BVAds_Android::_showBanner(BVBannerPosition position) {
    callStatic(kJavaClass, "showBanner", position.getName());
}

void BVAds_Android::_hideBanner() {
    callStatic(kJavaClass, "hideBanner");
}

void BVAds_Android::_showInterstitial(const Completion& completion) {
    // Stored before the Java call, so that even an immediate report finds it. It replaces the
    // completion of an earlier request.
    _interstitialCompletion = completion;
    callStatic<bool>(kJavaClass, "showInterstitial");
}

void BVAds_Android::_showRewarded(const Completion& completion) {
    _rewardedCompletion = completion;
    callStatic<bool>(kJavaClass, "showRewarded");
}

bool BVAds_Android::_isBannerVisible() {
    return callStatic<bool>(kJavaClass, "isBannerVisible");
}

bool BVAds_Android::_isInterstitialReady() {
    return callStatic<bool>(kJavaClass, "isInterstitialReady");
}

bool BVAds_Android::_isRewardedReady() {
    return callStatic<bool>(kJavaClass, "isRewardedReady");
}

void BVAds_Android::_setBannerBackgroundColor(const engine::Color& color) {
    const std::string code = BVColor::toHex(color.r, color.g, color.b, color.a);
    BVDebug::log("BVAds_Android", "Color code = " + code);
    callStatic(kJavaClass, "setBannerBackgroundColor", code);
}

// Screen pixels per engine unit: a screen 1920 pixels high with a visible height of 960 gives 2.
float BVAds_Android::_getScreenHeightFactor() {
    return callStatic<float>(kJavaClass, "getScreenHeightInPixels") / visibleSize().height;
}

// Despite the name of the Java method, its value is used as a fraction: 0.1 of a visible height of
// 960 gives 96.
float BVAds_Android::_getBannerHeight() {
    return callStatic<float>(kJavaClass, "getBannerHeightPercent") * visibleSize().height;
}

float BVAds_Android::_getBannerWidth() {
    return callStatic<float>(kJavaClass, "getBannerWidthPercent") * visibleSize().width;
}

void BVAds_Android::onInterstitialDone(int code) {
    if (_interstitialCompletion) _interstitialCompletion(code);
}

void BVAds_Android::onRewardedDone(int code) {
    if (_rewardedCompletion) _rewardedCompletion(code);
}

extern "C" {

// The JVM finds this function by its name, and extern "C" keeps that name unmangled.
JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_ads_AdsManager_onInterstitialDone(JNIEnv*, jclass,
                                                                                         jint code) {
    // The code is captured by value, so the closure does not depend on this call's stack frame.
    BVCocosThread::invoke("interstitial_completion", [code] { ads()->onInterstitialDone(code); });
}

JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_ads_AdsManager_onRewardedDone(JNIEnv*, jclass,
                                                                                     jint code) {
    BVCocosThread::invoke("rewarded_completion", [code] { ads()->onRewardedDone(code); });
}

JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_ads_AdsManager_onBannerLoad(JNIEnv*, jclass) {
    BVCocosThread::invoke("banner_loaded", [] { ads()->dispatchBannerVisibilityChangeEvent(); });
}

JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_ads_AdsManager_onInterstitialLoad(JNIEnv*, jclass) {
    BVCocosThread::invoke("interstitial_loaded", [] { ads()->onInterstitialLoaded(); });
}

}  // extern "C"
