/*
 * Launches the app, initializes attribution by hand, then sends the app to the background and
 * back, checking the journal for the calls each service made.
 */
#include "brenlib/Attribution/BVAdjust.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "support/AppDriver.h"

namespace {

using Texts = std::vector<std::string>;
using ServicesLifecycleTest = support::AppDriver;

TEST_F(ServicesLifecycleTest, TheServicesStartWithTheAppAndFollowItIntoTheBackground) {
    launch();
    // Whole name lists are compared, so an extra, missing or reordered call fails as well.
    EXPECT_EQ(journal().names("analytics_setup"), Texts{"initialize"});
    EXPECT_EQ(journal().names("ads"), Texts{}) << "ads wait for the user's consent";
    ASSERT_TRUE(
        waitUntil([] { return BVRemoteConfig::shared()->getFetchStatus() == BVRemoteConfig::Succeeded; }, 0));

    BVAdjust::initialize(true);
    enterBackground();
    enterForeground();
    EXPECT_EQ(journal().names("attribution"), (Texts{"start", "pause", "resume"}));
    EXPECT_EQ(journal().names("notifications"), (Texts{"setup", "close_all"}));
}

}  // namespace
