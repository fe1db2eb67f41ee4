/*
 * Drives the ads layer against a scripted Java side and checks the results, the paused audio, the
 * loading overlay and the journal. A test starts the ads, asks for one, then sends the codes a
 * network would send through the script calls. Results come back to a shared callback that appends
 * them to a list in the fixture. Some refusals, such as Busy or TooSoon, are in the list as soon
 * as the request returns, while scripted codes have to be waited for.
 */
#include "brenlib/Ads/BVAds.h"
#include "brenlib/Analytics/BVAnalyticsEvent.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "engine/EventDispatcher.h"
#include "engine/Jni.h"
#include "support/EngineTest.h"

namespace {

using enum BVAdsResult;
using Results = std::vector<BVAdsResult>;
using Texts = std::vector<std::string>;

constexpr int kShownCode = 0;
constexpr int kCompletedCode = -1;
constexpr int kDismissedCode = -2;

class AdsTest : public support::EngineTest {
protected:
    void SetUp() override {
        // The remote value 3 makes the placement "menu" show an ad at every third request.
        startJava({"--size", "1280x640", "--remote", "interstitial_menu=3"});
        BVCocosThread::initialize();
        BVRemoteConfig::shared()->initialize();
        audio().initialize();
    }

    static BVAds& ads() { return *BVAds::shared(); }
    static BVAudioEngine& audio() { return *BVApplication::shared()->getAudioEngine(); }

    template <class... Args>
    static void script(const char* method, Args... args) {
        engine::jni::callStatic("com/brenvikstudios/brenlib/ads/AdsManager", method, args...);
    }
    // Without scriptFill there is no ad to show, and a request ends in Error509.
    static void startWithAds() {
        ads().initialize(true);
        script("scriptFill");
    }

    void awaitResult() {
        // Remembers the number of results at the call and waits for one more. It therefore needs a
        // request that was made with collect; an ad without a callback would never add one.
        ASSERT_TRUE(waitUntil([&, before = results.size()] { return results.size() > before; }));
    }
    void reportInterstitial(int code) {
        script("scriptInterstitialCode", code);
        awaitResult();
    }
    void reportRewarded(int code) {
        script("scriptRewardedCode", code);
        awaitResult();
    }
    // Empties the list, so that the next comparison sees only what came later.
    Results takeResults() { return std::exchange(results, {}); }

    Results results;
    const BVAds::Callback collect = [this](BVAdsResult result) { results.push_back(result); };
};

TEST_F(AdsTest, NothingReachesTheNetworkBeforeConsentAndTheFirstAnswerStands) {
    // The second pass uses an empty callback, which must be tolerated. Only the first pass adds
    // results, hence three and not six.
    for (const BVAds::Callback& callback : {collect, BVAds::Callback()}) {
        ads().showInterstitial(callback);
        ads().showInterstitialIfNeeded("menu", callback);
        ads().showRewarded(BVAnalyticsEvent("reward"), callback);
    }
    ads().showBanner();
    EXPECT_EQ(results, Results(3, NotInitialized));
    EXPECT_FALSE(ads().isBannerWanted());
    EXPECT_EQ(journal().names("ads"), Texts{});

    hideAsset("config/ads.json");
    // The refusal comes first and stands: there is one setup, with userConsent false. The hidden
    // configuration file does not prevent it.
    ads().initialize(false);
    ads().initialize(true);
    ASSERT_EQ(journal().names("ads"), Texts{"setup"});
    EXPECT_EQ(journal().find("ads").at(0).params["userConsent"], "false");
}

TEST_F(AdsTest, AnInterstitialHoldsTheAudioAndTheOverlayUntilItsLastCode) {
    startWithAds();
    ads().showInterstitial(BVAnalyticsEvent("ad_seen"), collect);
    EXPECT_TRUE(audio().isPaused());

    reportInterstitial(kShownCode);
    // An ad is still on the screen, so this request gets Busy. The next one is refused as well but
    // has no callback to tell. Neither may resume the audio or show the overlay a second time.
    ads().showRewarded(collect);
    ads().showInterstitial(nullptr);
    EXPECT_TRUE(audio().isPaused());
    EXPECT_EQ(journal().names("loading"), Texts{"show"});

    reportInterstitial(kCompletedCode);
    EXPECT_FALSE(audio().isPaused());
    EXPECT_EQ(results, (Results{Shown, Busy, Completed}));
    EXPECT_EQ(journal().names("loading"), (Texts{"show", "hide"}));
    EXPECT_EQ(journal().names("analytics"), Texts{"ad_seen"});
}

TEST_F(AdsTest, WithoutFillTheAudioComesStraightBack) {
    ads().initialize(true);
    ads().showInterstitial(collect);
    awaitResult();
    ads().showRewarded(collect);
    awaitResult();
    EXPECT_EQ(results, Results(2, Error509));
    EXPECT_FALSE(audio().isPaused());
}

TEST_F(AdsTest, AnAdRunsItsCourseWithoutACallback) {
    startWithAds();
    script("scriptRewardedCode", kCompletedCode);  // Nobody asked for one.
    ads().showInterstitial(nullptr);
    // Sent directly instead of through reportInterstitial, which would wait for a result that
    // nobody collects.
    script("scriptInterstitialCode", kShownCode);
    script("scriptInterstitialCode", kDismissedCode);
    ASSERT_TRUE(waitUntil([] { return !audio().isPaused(); }));
    step();
    EXPECT_EQ(journal().names("loading"), (Texts{"show", "hide"}));
    EXPECT_TRUE(journal().find("crash", "exception").empty());
}

TEST_F(AdsTest, OnlyACompletedRewardedAdHoldsInterstitialsOff) {
    startWithAds();
    ads().setMinInterstitialInterval(3600);
    ads().showRewarded(collect);
    // The rewarded ad fails, so the interval of an hour does not begin and the interstitial may
    // still be tried. Code 42 has no result of its own and becomes Unknown.
    reportRewarded(1023);
    ads().showInterstitial(collect);
    reportInterstitial(42);
    EXPECT_EQ(takeResults(), (Results{Error509, Unknown}));

    ads().showRewarded(BVAnalyticsEvent("reward"), collect);
    reportRewarded(kShownCode);
    reportRewarded(kCompletedCode);
    // The completed rewarded ad has started the interval, so this is refused at once, with no code
    // to wait for and no pause of the audio.
    ads().showInterstitial(collect);
    EXPECT_EQ(takeResults(), (Results{Shown, Completed, TooSoon}));
    EXPECT_FALSE(audio().isPaused());
    // A rewarded ad sends its event for Shown and again for Completed, whereas an interstitial
    // sends its own once.
    EXPECT_EQ(journal().names("analytics"), Texts(2, "reward"));
}

TEST_F(AdsTest, APlacementShowsEveryNthTimeAndKeepsItsTurnWhenTheAdFails) {
    startWithAds();
    ads().showInterstitialIfNeeded("pads", collect);
    // With an interval of 3, the first two calls are NotNeeded and the third asks for an ad, which
    // fails with 520. The turn is kept, so the fourth call asks again straight away. Once that ad
    // has been shown, counting starts afresh and the fifth call is NotNeeded. "pads" has no remote
    // value and is Disabled.
    for (int i = 0; i < 3; ++i) ads().showInterstitialIfNeeded("menu", collect);
    reportInterstitial(520);
    EXPECT_EQ(takeResults(), (Results{Disabled, NotNeeded, NotNeeded, Error520}));

    ads().showInterstitialIfNeeded("menu", collect);
    reportInterstitial(kShownCode);
    reportInterstitial(kDismissedCode);
    ads().showInterstitialIfNeeded("menu", collect);
    EXPECT_EQ(takeResults(), (Results{Shown, Dismissed, NotNeeded}));
    EXPECT_EQ(ads().getInterstitialCount("menu"), 1);
}

TEST_F(AdsTest, TheBannerTakesRoomOnceItHasLoadedAndSaysSo) {
    openView(1280, 640);
    int changes = 0;
    const auto listening = engine::EventDispatcher::shared().addCustomListener(
        BVEvents::bannerVisibilityDidChange, [&](const std::any&) { ++changes; });
    setAsset("config/ads.json", R"({"bannerPosition":"top right"})");
    ads().initialize(true);

    ads().showBanner();
    EXPECT_EQ(journal().find("ads", "show_banner").at(0).params["position"], "top right");
    EXPECT_TRUE(ads().isBannerWanted());
    EXPECT_EQ(ads().getBannerHeight(), 0);

    // The sizes are fractions of the 1280 by 640 view: 0.5 × 1280 = 640 wide and 0.1 × 640 = 64
    // high. Until this arrives the banner is wanted but has no height.
    script("scriptBanner", 0.5f, 0.1f);
    ASSERT_TRUE(waitUntil([&] { return changes == 2; }));
    EXPECT_TRUE(ads().isBannerVisible());
    EXPECT_FLOAT_EQ(ads().getBannerWidth(), 640);
    EXPECT_FLOAT_EQ(ads().getBannerHeight(), 64);
    EXPECT_FLOAT_EQ(ads().getScreenHeightFactor(), 1);
    ads().setBannerBackgroundColor({36, 43, 45, 255});
    // The colour is written as hexadecimal red, green, blue and alpha: 36 is 24, 43 is 2b, 45 is
    // 2d and 255 is ff.
    EXPECT_TRUE(journal().mentions("#242b2dff"));

    ads().hideBanner();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(ads().isBannerWanted() || ads().isBannerVisible());
}

TEST_F(AdsTest, AnnouncesALoadedInterstitial) {
    bool loaded = false;
    TokenHolder events;
    // Listening begins before the ads start, so the announcement cannot be missed.
    events.listen<BVAds::InterstitialLoaded>([&](const auto&) { loaded = true; });
    startWithAds();
    EXPECT_TRUE(waitUntil([&] { return loaded; }));
    EXPECT_TRUE(ads().isInterstitialReady() && ads().isRewardedReady());
}

}  // namespace
