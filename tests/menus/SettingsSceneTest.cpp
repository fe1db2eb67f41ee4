#include "brenlib/Misc/BVExternalLink.h"
#include "menus/MenuScenesTest.h"

namespace {

class SettingsSceneTest : public MenuScenesTest {
protected:
    void openSettings() {
        tap("btnSettings");
        ASSERT_TRUE(screens().ends_with("MenuSettings"));
    }
    void choose(const std::string& button) { tap("componentListSettings." + button); }
    static int switchOf(const std::string& button) {
        return find<ui::Component>("componentListSettings." + button + ".n22")->getPage("switch");
    }
};

/// With and without a drum kit on the stack that hears the switches.
class SwitchesTest : public SettingsSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(SwitchesTest, EachTapIsStoredOnce) {
    GetParam() ? open() : launchAt([] { return scenes().goToMenuScene(0); });
    openMenu(0);
    openSettings();
    choose("btnLeftHanded");
    EXPECT_EQ(app().getSidePreference(), 1);
    EXPECT_FALSE(app().isRimshotEnabled());
    choose("btnRimshot.n22");
    EXPECT_TRUE(app().isRimshotEnabled());
    choose("btnLeftHanded");
    EXPECT_EQ(app().getSidePreference(), 0);
    EXPECT_EQ(switchOf("btnLeftHanded"), 0);
    EXPECT_EQ(switchOf("btnRimshot"), 1);
    EXPECT_EQ(reported("left_handed_pressed").size(), 2u);
    EXPECT_EQ(reported("rimshot_toggle_pressed").size(), 1u);

    pressBack();
    openSettings();
    EXPECT_EQ(switchOf("btnLeftHanded"), 0);
    EXPECT_EQ(switchOf("btnRimshot"), 1);

    doubleTap(find("btnBackCategory"));
    EXPECT_TRUE(screens().ends_with("Menu"));
    tap("btnClose");
    waitForKit();
    EXPECT_GT(gainOfHit(tbx::DrumId::Rimshot), 0) << "the rim has its own sound";
}

INSTANTIATE_TEST_SUITE_P(PadsUnderneath, SwitchesTest, testing::Bool());

TEST_F(SettingsSceneTest, LinksOpenTheirPagesAndCloseTheScreen) {
    const struct {
        const char* button;
        BVExternalLink::Item item;
        const char* event;
    } links[] = {
        {"btnRateApp", BVExternalLink::ThisApp, "rate_pressed"},
        {"btnFace", BVExternalLink::Facebook, "facebook_pressed"},
        {"btnTwitter", BVExternalLink::Twitter, "twitter_pressed"},
        {"btnInstagram", BVExternalLink::Instagram, "instagram_pressed"},
        {"btnYotube", BVExternalLink::YouTubeChannel, "youtube_pressed"},
        {"btnPrivacy", BVExternalLink::PrivacyPolicy, nullptr},
        {"btnTerm", BVExternalLink::TermsOfService, nullptr},
    };
    open();
    size_t opened = 0;
    for (const auto& link : links) {
        SCOPED_TRACE(link.button);
        scenes().goToMenuSettingsScene();
        step();
        doubleTap(find(std::string("componentListSettings.") + link.button));
        EXPECT_EQ(screens(), "ScreenPads");
        auto pages = journal().find("link", "open");
        ASSERT_EQ(pages.size(), ++opened);
        EXPECT_EQ(pages.back().params["url"], BVExternalLink::getLink(link.item));
        EXPECT_TRUE(!link.event || reported(link.event).size() == 1);
    }

    chooseOption("n77");
    ASSERT_EQ(screens(), "ScreenPads MenuSettings");
    screenshot("settings");
    choose("btnShareApp");
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(journal().find("share", "message").at(0).params["text"],
              "Hey, check out this App: " + BVExternalLink::getLink(BVExternalLink::ThisApp));
}

}  // namespace
