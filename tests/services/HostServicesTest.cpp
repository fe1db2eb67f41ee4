/*
 * Tests the services that hand work to the Java host: permissions, attribution, alerts, sharing,
 * links and vibration. Calls go out through the library's classes, and what reached the host is
 * read back from the journal. Permission answers arrive on a Java thread, so the tests for them
 * use atomics and wait for the last answer before they check the rest.
 */
#include <atomic>
#include <latch>
#include <set>
#include <thread>

#include "attribution/Adjust2dx.h"
#include "brenlib/Attribution/BVAdjust.h"
#include "brenlib/Misc/BVExternalLink.h"
#include "brenlib/Misc/BVShare.h"
#include "brenlib/Misc/BVVibrator.h"
#include "brenlib/Permissions/BVPermissions.h"
#include "brenlib/UI/BVNativeAlert.h"
#include "engine/AsyncTaskPool.h"
#include "engine/Jni.h"
#include "support/EngineTest.h"

namespace {

using Texts = std::vector<std::string>;

class HostTest : public support::EngineTest {
protected:
    void SetUp() override { startJava(); }
};

using PermissionsTest = HostTest;
using AttributionTest = HostTest;

TEST_F(PermissionsTest, EachRequestGetsItsOwnAnswerOnAJavaThread) {
    std::atomic<int> answers = 0;
    const auto expecting = [&](bool expected) {
        // The thread's id is taken here, when the handler is made on the engine's thread, and
        // compared inside the handler with the thread that answers.
        return [&answers, expected, engineThread = std::this_thread::get_id()](bool granted) {
            EXPECT_EQ(granted, expected);
            EXPECT_NE(std::this_thread::get_id(), engineThread);
            ++answers;
        };
    };
    BVPermissions::requestReadExternalStorage(expecting(true));
    BVPermissions::requestWriteExternalStorage(expecting(true));
    // Counts for requests made from here on; the two before it still expect to be granted.
    engine::jni::callStatic("com/brenvikstudios/brenlib/permissions/Permissions", "scriptAnswer", false);
    BVPermissions::requestMicrophone(expecting(false));
    EXPECT_TRUE(waitFor([&] { return answers == 3; }));
    EXPECT_FALSE(BVPermissions::isMicrophoneAuthorized());
}

TEST_F(PermissionsTest, ANewRequestReplacesTheOneThatWaits) {
    std::latch bothAsked(1);
    std::atomic<int> answers = 0;
    std::atomic<bool> drained = false;
    // This handler holds up the thread that gives the answers until all the requests below have
    // been made. The first read request is therefore still waiting when the second replaces it,
    // and its handler must never run.
    BVPermissions::requestMicrophone([&](bool) { bothAsked.wait(); });
    BVPermissions::requestReadExternalStorage([](bool) { ADD_FAILURE(); });
    BVPermissions::requestReadExternalStorage([&](bool) { ++answers; });
    // Asked last and so answered last: once it has run, the read request's answer has been given
    // too, and the count is final.
    BVPermissions::requestWriteExternalStorage([&](bool) { drained = true; });
    bothAsked.count_down();
    ASSERT_TRUE(waitFor([&] { return drained.load(); }));
    EXPECT_EQ(answers, 1);
}

TEST_F(PermissionsTest, AHandlerThatAsksAgainKeepsItsNewRequest) {
    std::atomic<bool> answered = false;
    BVPermissions::requestReadExternalStorage(
        [&](bool) { BVPermissions::requestReadExternalStorage([&](bool) { answered = true; }); });
    EXPECT_TRUE(waitFor([&] { return answered.load(); }));
}

TEST_F(PermissionsTest, AnswersThatRaceWithRequestsNeverLoseTheLastOne) {
    constexpr int kRequests = 2000;
    // Shared with the handlers by value, so the counter lives as long as any handler that is still
    // held.
    const auto answered = std::make_shared<std::atomic<int>>(0);
    for (int request = 1; request <= kRequests; ++request) {
        BVPermissions::requestReadExternalStorage(
            [answered, request](bool) { EXPECT_LT(answered->exchange(request), request); });
    }
    EXPECT_TRUE(waitFor([&] { return *answered == kRequests; }));
}

TEST_F(AttributionTest, NothingIsTrackedUntilItStartsWithTheUsersConsent) {
    attribution::Adjust2dx::onPause();
    // A configuration that cannot be parsed starts nothing, even with consent, and does not stand
    // in the way of the later call.
    setAsset("config/adjust.json", "{broken");
    BVAdjust::initialize(true);
    EXPECT_EQ(journal().names("attribution"), Texts{});

    setAsset("config/adjust.json", R"({"token":"abc"})");
    // Without consent tracking still starts, but with allowIdfaReading false. The pause sent
    // before the start must leave no trace, so the journal holds one pause and not two.
    BVAdjust::initialize(false);
    attribution::Adjust2dx::onPause();
    attribution::Adjust2dx::onResume();
    EXPECT_EQ(journal().names("attribution"), (Texts{"start", "pause", "resume"}));
    EXPECT_TRUE(
        journal().mentions(R"({"hasToken":true,"environment":"production","allowIdfaReading":false})"));
}

TEST_F(AttributionTest, ADeferredLinkIsPassedOnAndAccepted) {
    BVAdjust::initialize(true);
    engine::jni::callStatic("zembrak/host/Attribution", "scriptDeferredDeeplink", "zembrak://kits");
    ASSERT_TRUE(waitFor([&] { return journal().mentions(R"("accepted":true)"); }));
    EXPECT_EQ(journal().find("attribution", "will_open_url").at(0).params["url"], "zembrak://kits");
}

TEST_F(AttributionTest, ASessionWithoutATokenFails) {
    std::atomic<bool> failed = false;
    attribution::AdjustConfig2dx config("", attribution::kProductionEnvironment);
    config.setSessionFailureCallback([&](const attribution::Session&) { failed = true; });
    attribution::Adjust2dx::start(config);
    EXPECT_TRUE(waitFor([&] { return failed.load(); }));
}

TEST_F(HostTest, AlertsSharesAndSettingsReachTheHost) {
    BVNativeAlert::shared()->show("Atenção", "No space left", nullptr);
    // The drum lies outside Unicode's basic plane, where JNI's modified UTF-8 differs from
    // standard UTF-8. Passed to NewStringUTF unconverted, this path would not arrive intact.
    BVShare::shareFile("/takes/solo 🥁.flac", {});
    BVShare::shareMessage("Play along!", {});
    BVPermissions::openAppSettings();
    EXPECT_TRUE(journal().mentions(R"({"title":"Atenção","message":"No space left","button":"Dismiss"})"));
    EXPECT_EQ(journal().find("share", "file").at(0).params["path"], "/takes/solo 🥁.flac");
    EXPECT_EQ(journal().find("share", "message").at(0).params["text"], "Play along!");
    EXPECT_TRUE(journal().mentions("open_settings"));
}

TEST_F(HostTest, EveryLinkLeadsToAPageOfItsOwn) {
    std::set<std::string> addresses;
    // Relies on DeveloperPage being the last item, with the values running from 0 without gaps. An
    // item added after it would not be checked.
    for (int item = 0; item <= BVExternalLink::DeveloperPage; ++item) {
        addresses.insert(BVExternalLink::getLink(BVExternalLink::Item{item}));
    }
    EXPECT_EQ(addresses.size(), 17u) << "only the two promoted apps that are one in this store share a page";
    EXPECT_EQ(BVExternalLink::getGlobalLink(BVExternalLink::ThisApp), "");

    BVExternalLink::open(BVExternalLink::PrivacyPolicy);
    EXPECT_TRUE(journal().mentions(BVExternalLink::getLink(BVExternalLink::PrivacyPolicy)));
}

TEST_F(HostTest, VibratesOnlyWhileEnabled) {
    const auto vibrator = brenlib::Vibrator::createForPlatform();
    vibrator->vibrate(30);
    vibrator->setEnabled(false);
    vibrator->vibrate(200);
    // Vibrations run on the task pool, so the journal is complete only when the pool is idle.
    // Checked earlier, a wrongly sent 200 could go unnoticed.
    ASSERT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));
    ASSERT_EQ(journal().find("vibration").size(), 1u);
    EXPECT_EQ(journal().find("vibration").at(0).params["milliseconds"], "30");
}

}  // namespace
