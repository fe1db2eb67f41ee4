/*
 * Follows the app from its start through the splashes to the consent question, and checks which
 * answer the ad and attribution services are started with. The region check is answered by a local
 * TestServer, whose address is passed as an option, so it must be serving before the launch. What
 * the services were told is read from the journal, and waitForServices is the point where the
 * tests wait for it. The last two tests cover the languages.
 */
#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "Scenes/TBXSceneParams.h"
#include "Scenes/TBXSplashScene.h"
#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Misc/BVExternalLink.h"
#include "brenlib/Misc/BVJson.h"
#include "engine/Director.h"
#include "engine/TransferQueue.h"
#include "shell/ShellTest.h"
#include "support/Paths.h"

namespace {

// Compared with sceneName(), so these have to match the class names that the scenes report,
// namespace included.
constexpr char kMakerSplash[] = "brenlib::BVSplashScene";
constexpr char kAppSplash[] = "tbx::SplashScreenScene";
constexpr char kConsent[] = "tbx::GdprScreenScene";

class StartTest : public ShellTest {
protected:
    void launchInRegion(bool needsConsent, Texts options = {}) {
        server = std::make_unique<support::TestServer>();
        // Becomes the bare JSON literal in the body, so needsConsent = true serves
        // {"is_request_in_eea_or_unknown": true}.
        const std::string answer = needsConsent ? "true" : "false";
        server->serve("/getconfig/gdpr", {.body = R"({"is_request_in_eea_or_unknown": )" + answer + "}"});
        options.insert(options.end(), {"--service", server->address()});
        launchToSplash(options);
    }

    // Counts requests to the server of this process. A server used in an earlier run lived in
    // another process, and its requests do not show here.
    long regionChecks() const {
        return std::ranges::count(server->requests(), "/getconfig/gdpr",
                                  &support::TestServer::Request::target);
    }

    /// The consent that the ad service was started with, once it has been.
    Texts waitForServices() {
        // Asks the journal afresh on each poll. The whole list is returned, so an expected
        // Texts{"false"} fails on a second setup as well as on a wrong value, and a timeout gives
        // an empty list.
        const auto consents = [&] { return journalled("ads", "setup", "userConsent"); };
        EXPECT_TRUE(waitUntil([&] { return !consents().empty(); }, 0.1f));
        return consents();
    }

    void answerConsent(const std::string& button) {
        // A fatal assertion leaves this helper but not the test that called it: the tap is skipped
        // and the test goes on to its own checks.
        ASSERT_TRUE(waitForScene(kConsent));
        tap(button);
    }

    /// Not a plain member: a server's threads would not survive into an earlier run's process.
    std::unique_ptr<support::TestServer> server;
};

TEST_F(StartTest, AFirstStartLeadsThroughBothSplashesToTheConsentQuestion) {
    launchToSplash({"--demo-service", "--remote", "variant_name=b"});
    // The change of splash is held between 2.9 and 3.1 seconds: still the first one here, the
    // second one 0.2 seconds later.
    advance(2.9f);
    EXPECT_EQ(sceneName(), kMakerSplash);
    screenshot("maker-splash");
    advance(0.2f);
    EXPECT_EQ(sceneName(), kAppSplash);
    advance(2.3f);
    EXPECT_EQ(screens(), "SplashApp");
    screenshot("app-splash");

    ASSERT_TRUE(waitForScene(kConsent));
    EXPECT_EQ(screens(), "GdprScreen");
    screenshot("consent");
    // Compares the complete list in order, so an additional analytics event before the answer
    // fails it too.
    EXPECT_EQ(journal().names("analytics"), (Texts{"bv_first_open_fetched", "bv_first_open_variant",
                                                   "screen_metrics", "screen_metrics_new"}));
    EXPECT_EQ(journalled("analytics", "bv_first_open_variant", "name"), Texts{"b"});
    // Nothing tracks the user before the answer.
    EXPECT_TRUE(journal().find("ads", "setup").empty());
    EXPECT_TRUE(journal().find("attribution").empty());

    // Both links are opened before the answer is given, and neither may close the question, since
    // the accept button is tapped after them.
    tap("componentText.n9");
    tap("componentText.n12");
    EXPECT_EQ(journalled("link", "open", "url"),
              (Texts{BVExternalLink::getGlobalLink(BVExternalLink::PrivacyPolicy),
                     BVExternalLink::getGlobalLink(BVExternalLink::TermsOfService)}));

    tap("btnAccept");
    EXPECT_EQ(waitForServices(), Texts{"true"});
    EXPECT_EQ(journalled("attribution", "start", "allowIdfaReading"), Texts{"true"}) << "started once";
}

TEST_F(StartTest, ARefusalHoldsOnLaterStartsWithoutAnotherQuestion) {
    inEarlierRun([&] {
        launchInRegion(true);
        answerConsent("btnDoNotAccept");
        EXPECT_EQ(waitForServices(), Texts{"false"});
        EXPECT_EQ(journalled("attribution", "start", "allowIdfaReading"), Texts{"false"});
    });
    // The region would call for the question again. The stored refusal has to spare the user both
    // the question and the region check.
    launchInRegion(true);
    EXPECT_EQ(waitForServices(), Texts{"false"});
    EXPECT_NE(sceneName(), kConsent);
    EXPECT_EQ(regionChecks(), 0);
    EXPECT_TRUE(journal().find("analytics", "bv_first_open_fetched").empty());
    // The count is kept in the shared data folder, so it includes the earlier run.
    EXPECT_EQ(app().getGameStartCount(), 2);
}

TEST_F(StartTest, OnlyTheFirstAnswerCounts) {
    launchInRegion(true);
    ASSERT_TRUE(waitForScene(kConsent));
    // Were each tap handled, the lists below would hold several entries. Because the last tap
    // refuses like the first, it is their length that would betray an answer replaced by the last
    // one.
    for (const char* button : {"btnDoNotAccept", "btnAccept", "btnDoNotAccept"}) {
        // All inside one frame, as two fingers or a bouncing one would.
        press(centerOf(button));
        release(centerOf(button));
    }
    EXPECT_EQ(waitForServices(), Texts{"false"});
    EXPECT_EQ(journalled("analytics", "ads_tracking_allowed", "is_allowed"), Texts{"false"});
    EXPECT_FALSE(app().userConsent());
}

TEST_F(StartTest, OtherRegionsAreNotAsked) {
    launchInRegion(false, {"--remote", "first_open_mode=freestyle"});
    EXPECT_EQ(waitForServices(), Texts{"true"});
    EXPECT_NE(sceneName(), kConsent);
    EXPECT_EQ(regionChecks(), 1);
    EXPECT_EQ(journal().find("analytics", "bv_first_open_fetched").size(), 1u);
    // No variant_name was passed to this launch, so there is no variant to report.
    EXPECT_TRUE(journal().find("analytics", "bv_first_open_variant").empty());
    EXPECT_FALSE(app().shouldShowFirstGuide());
}

TEST_F(StartTest, OfflineTheUserIsAskedUntilThereIsAnAnswer) {
    inEarlierRun([&] {
        // No service is given, so the region stays unknown and the question appears. The run ends
        // without an answer.
        launchToSplash();
        EXPECT_TRUE(waitForScene(kConsent));
    });
    // The service now says that no consent is needed, yet the question left open by the earlier
    // run is still put, without a region check.
    launchInRegion(false);
    answerConsent("btnAccept");
    EXPECT_EQ(waitForServices(), Texts{"true"});
    EXPECT_EQ(regionChecks(), 0);
}

TEST_F(StartTest, ARegionCheckThatNeverEndsIsNoAnswer) {
    server = std::make_unique<support::TestServer>();
    server->letSilencesTimeOut();
    // Set before the launch, so that it holds for the app's own transfers. The gap of 50 ms
    // between bytes stays well below these 300 ms, so a stall alone cannot end the check.
    engine::TransferQueue::setStallTimeForTests(std::chrono::milliseconds(300));
    // Another region, were it ever whole: a byte every 50 ms is never a silence, and takes minutes.
    server->serve("/getconfig/gdpr",
                  {.body = R"({"is_request_in_eea_or_unknown": false})" + std::string(10000, ' '),
                   .delivery = support::TestServer::Delivery::Dripping});
    // The body has 39 bytes of JSON and 10,000 spaces, which at 50 ms each take over eight
    // minutes. The JSON itself is through after about two seconds, and even then must not pass for
    // an answer while the transfer is still open.
    launchToSplash({"--service", server->address()});
    answerConsent("btnAccept");
    EXPECT_EQ(waitForServices(), Texts{"true"});
    EXPECT_EQ(regionChecks(), 1);
}

TEST_F(StartTest, AConsentQuestionThatCannotBeShownIsNoYesAndIsAskedAtTheNextStart) {
    inEarlierRun([&] {
        hideAsset("fairy/tbx/GdprScreen.fui");
        launchInRegion(true);
        // The services still start, with a refusal in place of the missing answer. That refusal is
        // not stored as the user's choice, which is why the question comes back in the next run.
        EXPECT_EQ(waitForServices(), Texts{"false"});
        EXPECT_EQ(journalled("attribution", "start", "allowIdfaReading"), Texts{"false"});
        EXPECT_NE(sceneName(), kAppSplash);
        EXPECT_FALSE(app().wasGDPRAlreadyShowed());
    });
    launchInRegion(true);
    answerConsent("btnAccept");
    EXPECT_EQ(waitForServices(), Texts{"true"});
}

TEST_F(StartTest, AnAnswerGivenThroughTheProductStartsTheServicesWithIt) {
    launchToSplash();
    // Given while the splash is up, with no question shown; it must count as the answer all the
    // same.
    app().setUserConsent(false);
    EXPECT_EQ(waitForServices(), Texts{"false"});
    EXPECT_EQ(journalled("attribution", "start", "allowIdfaReading"), Texts{"false"});
    EXPECT_TRUE(app().wasGDPRAlreadyShowed());
    EXPECT_FALSE(app().userConsent());
    EXPECT_FALSE(app().getUserConsent());
}

TEST_F(StartTest, TheAnimatedSplashGivesWayToTheAppSplash) {
    // The package has to be in place before the launch, because the scene opened there is built
    // from it.
    setAssets("fairy/tbx", support::buildPath("tests/ui/shell/LogoSplash/package"));
    launchAt([] {
        return scenes().open<tbx::SplashScene>("Logo", std::make_unique<tbx::SceneParams>("LogoSplash"));
    });
    ASSERT_TRUE(waitForScene(kAppSplash));
    EXPECT_EQ(screens(), "SplashApp");
    EXPECT_EQ(journalled("analytics", "screen_metrics_new", "screen_name"),
              (Texts{"Logo", "SplashBrenvik", "SplashApp"}));
}

TEST_F(StartTest, ScreensSpeakTheDeviceLanguageOrElseEnglish) {
    for (const auto& [language, accept] :
         {std::pair{"es", "Aceptar"}, std::pair{"pt", "Aceitar"}, std::pair{"fr", "Accept"}}) {
        // Each language gets a process of its own, since the app is launched with one language.
        // The init captures give the lambda plain copies of the structured bindings.
        inEarlierRun([&, language = language, accept = accept] {
            launchAt([] { return app().getGDPRScene(); }, {"--language", language});
            EXPECT_EQ(find("btnAccept")->getText(), accept);
            EXPECT_EQ(BVLocalization::get("app_name"), "Zembrak");
        });
    }
}

TEST_F(StartTest, EveryLanguageHasTheSameTextsAndPlaceholders) {
    // Maps each text's key to the set of placeholders in it, so "{0} of {1}" and "{1}: {0}" have
    // the same shape. A missing key, an extra key or a different placeholder makes two languages
    // unequal.
    const auto shapeOf = [](const std::string& language) {
        std::map<std::string, std::set<std::string>> placeholders;
        BVJson::Document texts = BVJson::document();
        EXPECT_TRUE(BVJson::parseFile("localization/" + language + ".json", texts)) << language;
        // The token iterators refer to this regex and to the string they search, so both are named
        // variables that outlive the iteration.
        const std::regex placeholder(R"(\{\d+\})");
        for (const auto& member : texts.GetObject()) {
            const std::string text = member.value.GetString();
            placeholders[member.name.GetString()] = {
                std::sregex_token_iterator(text.begin(), text.end(), placeholder),
                std::sregex_token_iterator()};
        }
        return placeholders;
    };
    BVJson::Document config;
    ASSERT_TRUE(BVJson::parseFile("config/localization.json", config));
    for (const std::string& language : BVJson::getStringVector(config, "supportedLanguages")) {
        EXPECT_EQ(shapeOf(language), shapeOf("en")) << language;
    }
}

}  // namespace
