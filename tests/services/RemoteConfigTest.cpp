/*
 * Checks where config values come from and how the end of a fetch is announced. Launch options
 * override the defaults asset, and values can be read while the first fetch is still pending.
 * Tests start the config through the fixture and then poll the fetch status.
 */
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "engine/Jni.h"
#include "support/EngineTest.h"

namespace {

class RemoteConfigTest : public support::EngineTest {
protected:
    static BVRemoteConfig& config() { return *BVRemoteConfig::shared(); }

    // Tests that replace the defaults asset do so before calling this.
    void start(std::vector<std::string> options = {}) {
        startJava(std::move(options));
        BVCocosThread::initialize();
        config().initialize();
    }
    bool fetchEndsAs(BVRemoteConfig::FetchStatus status) {
        return waitUntil([status] { return config().getFetchStatus() == status; });
    }
};

TEST_F(RemoteConfigTest, OverridesLieOverTheDefaultsFromTheFirstRead) {
    setAsset("config/remote_config_defaults.json",
             R"({"kit":"Estúdio","on":true,"off":true,"every":3,"gain":0.5})");
    // Only the first "=" separates key from value, so "formula=a=b" gives "a=b".
    start({"--remote", "off=false", "--remote", "big=4294967298", "--remote", "formula=a=b"});
    EXPECT_EQ(config().getFetchStatus(), BVRemoteConfig::Requested);
    EXPECT_EQ(config().getString("kit"), "Estúdio");
    EXPECT_EQ(config().getString("formula"), "a=b");
    EXPECT_TRUE(config().getBool("on"));
    EXPECT_FALSE(config().getBool("off"));
    EXPECT_EQ(config().getInt("every"), 3);
    // 4294967298 is 2^32 + 2, and getInt() keeps the low 32 bits, which leaves 2.
    EXPECT_EQ(config().getInt("big"), 2);
    EXPECT_EQ(config().getFloat("gain"), 0.5f);

    EXPECT_EQ(config().getString("unknown"), "");
    // Text that is not a number or a bool reads like an unknown key: false or zero.
    for (const char* key : {"unknown", "kit"}) {
        EXPECT_FALSE(config().getBool(key)) << key;
        EXPECT_EQ(config().getInt(key), 0) << key;
        EXPECT_EQ(config().getDouble(key), 0) << key;
    }
}

TEST_F(RemoteConfigTest, BrokenDefaultsStillLeaveTheOverrides) {
    setAsset("config/remote_config_defaults.json", "{broken");
    start({"--remote", "kit=Arena"});
    EXPECT_EQ(config().getString("kit"), "Arena");
}

TEST_F(RemoteConfigTest, ListenersHearOfAFetchBeforeTheStatusChanges) {
    std::vector<std::pair<bool, int>> heard;
    TokenHolder events;
    events.listen<brenlib::events::OnRemoteConfigFetched>(
        [&](const auto& fetched) { heard.emplace_back(fetched.success, config().getFetchStatus()); });
    start();
    ASSERT_TRUE(fetchEndsAs(BVRemoteConfig::Succeeded));

    engine::jni::callStatic("com/brenvikstudios/brenlib/remoteconfig/RemoteConfig", "scriptFetch", false);
    config().requestFetch(nullptr);
    ASSERT_TRUE(fetchEndsAs(BVRemoteConfig::Failed));
    // The event comes before the status is updated, so each entry holds the previous status. The
    // second shows Succeeded because a repeated request does not go back to Requested by then.
    EXPECT_EQ(heard,
              (decltype(heard){{true, BVRemoteConfig::Requested}, {false, BVRemoteConfig::Succeeded}}));
    EXPECT_NE(config().getString("default_kit"), "");
}

TEST_F(RemoteConfigTest, ACompletionMayAskAgain) {
    start();
    ASSERT_TRUE(fetchEndsAs(BVRemoteConfig::Succeeded));
    bool retried = false;
    // The inner request is made while the outer one is still reporting, and must not be dropped.
    config().requestFetch([&](bool) { config().requestFetch([&](bool success) { retried = success; }); });
    EXPECT_TRUE(waitUntil([&] { return retried; }));
}

}  // namespace
