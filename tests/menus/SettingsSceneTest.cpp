/*
 * Checks the settings screen from three sides: the two switches, the rows that open a page or
 * share the app, and the layout in several window shapes. Rows are found by their path under
 * componentListSettings. Results are read from the app's state, from the reported events and from
 * the journal of links and shares, so a tap that counts twice shows up as a wrong number.
 */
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
    // Reads the page of the row's inner component, that is, what is drawn and not what the app has
    // stored.
    static int switchOf(const std::string& button) {
        return find<ui::Component>("componentListSettings." + button + ".n22")->getPage("switch");
    }
};

/// With and without a drum kit on the stack that hears the switches.
class SwitchesTest : public SettingsSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(SwitchesTest, EachTapIsStoredOnce) {
    // True opens the app on its pads; false starts with the menu as the only scene, so no pads
    // exist while the switches change.
    GetParam() ? open() : launchAt([] { return scenes().goToMenuScene(0); });
    openMenu(0);
    openSettings();
    choose("btnLeftHanded");
    EXPECT_EQ(app().getSidePreference(), 1);
    EXPECT_FALSE(app().isRimshotEnabled());
    // Aims at the inner component, where the other row is tapped as a whole; this must switch once
    // too.
    choose("btnRimshot.n22");
    EXPECT_TRUE(app().isRimshotEnabled());
    choose("btnLeftHanded");
    EXPECT_EQ(app().getSidePreference(), 0);
    EXPECT_EQ(switchOf("btnLeftHanded"), 0);
    EXPECT_EQ(switchOf("btnRimshot"), 1);
    EXPECT_EQ(reported("left_handed_pressed").size(), 2u);
    EXPECT_EQ(reported("rimshot_toggle_pressed").size(), 1u);

    // The reopened screen has to show the stored values. They differ, 0 and 1, so rows that were
    // mixed up would be noticed.
    pressBack();
    openSettings();
    EXPECT_EQ(switchOf("btnLeftHanded"), 0);
    EXPECT_EQ(switchOf("btnRimshot"), 1);

    // The second tap must not go on to close the menu below.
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
    // Runs on over the loop, because the journal keeps the links of earlier rounds: after the
    // third button it must hold 3, not 1, and not 4 if a double tap opened its page twice.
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

    // The pads screen's own option leads to the same settings with no menu in between.
    chooseOption("n77");
    ASSERT_EQ(screens(), "ScreenPads MenuSettings");
    screenshot("settings");
    choose("btnShareApp");
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(journal().find("share", "message").at(0).params["text"],
              "Hey, check out this App: " + BVExternalLink::getLink(BVExternalLink::ThisApp));
}

using Options = std::vector<std::string>;
class SettingsShapeTest : public SettingsSceneTest, public testing::WithParamInterface<Options> {};

TEST_P(SettingsShapeTest, EveryRowShowsWholeAndTheRowsReachTheBottom) {
    launchAt([] { return scenes().goToMenuSettingsScene(); }, GetParam());
    advance(0.5f);
    constexpr float kSlack = 0.5f;
    const engine::Rect pane = find("componentListSettings")->getScreenBox();
    float lowest = 0;
    for (const char* button : {"btnLeftHanded", "btnRimshot", "btnPrivacy", "btnTerm", "btnYotube",
                               "btnInstagram", "btnFace", "btnTwitter", "btnShareApp", "btnRateApp"}) {
        SCOPED_TRACE(button);
        const engine::Rect box = find(std::string("componentListSettings.") + button)->getScreenBox();
        EXPECT_GE(box.y, pane.y - kSlack) << "cut off";
        EXPECT_LE(box.maxY(), pane.maxY() + kSlack) << "cut off";
        lowest = std::max(lowest, box.maxY());
    }
    // Counts y downwards: in a pane at 0 that is 700 high, the lowest row has to end below 595.
    EXPECT_GT(lowest, pane.y + pane.height * 0.85f) << "the lower part of the screen stays empty";
}

// The second option names the case, such as 1280x720, so each list needs at least two entries and
// a size of its own.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsShapeTest,
                         testing::Values(Options{"--size", "1280x720"},
                                         Options{"--size", "2400x1080", "--top-inset", "80"},
                                         Options{"--size", "1024x768"}),
                         [](const auto& info) { return info.param.at(1); });

}  // namespace
