/*
 * Runs the settings screen: two switches that change how the drum kit is played, and a row of
 * buttons that lead out of the app. A switch first offers its change to a drum kit through the
 * event bus and stores it here if nobody did. Its knob is then drawn from the stored value. A link
 * reports the press, opens its target and closes the screen, once a visit.
 */
#include "Scenes/Menu/TBXMenuSettingsScene.h"

#include "Analytics/TBXAnalytics.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Misc/BVExternalLink.h"
#include "brenlib/Misc/BVShare.h"

namespace tbx {
namespace {

struct Link {
    const char* button;
    BVExternalLink::Item item;
    void (*report)();  ///< Null for a link that is not counted.
};

// The names are looked up below `settingsList`, see `pathOf`. The table has static lifetime, which
// the click handlers made in `init` count on.
constexpr Link kLinks[] = {
    {"btnRateApp", BVExternalLink::ThisApp, Analytics::ratePressed},
    {"btnFace", BVExternalLink::Facebook, Analytics::facebookPressed},
    {"btnTwitter", BVExternalLink::Twitter, Analytics::twitterPressed},
    {"btnInstagram", BVExternalLink::Instagram, Analytics::instagramPressed},
    {"btnYotube", BVExternalLink::YouTubeChannel, Analytics::youtubePressed},
    {"btnPrivacy", BVExternalLink::PrivacyPolicy, nullptr},
    {"btnTerm", BVExternalLink::TermsOfService, nullptr},
};

void shareApp() {
    Analytics::sharePressed();
    const std::string message =
        "Hey, check out this App: " + BVExternalLink::getLink(BVExternalLink::ThisApp);
    BVShare::shareMessage(message.c_str(), {});
}

bool isLeftHanded() {
    // The preference is a number, and each value but 0 counts as left-handed. `toggleLeftHanded`
    // saves a bool, so it stores 0 or 1.
    return PadsAppManager::shared()->getSidePreference() != 0;
}

bool isRimshotOn() {
    return PadsAppManager::shared()->isRimshotEnabled();
}

// A drum kit that hears one of these events stores the setting and reports it. When the menu was the first
// screen there is no kit, and that is left to us.

void toggleLeftHanded() {
    const bool wanted = !isLeftHanded();
    BVEventBus::shared()->post(Event::LeftHanded{});
    // Reading the setting again tells whether a kit took the event, which works if listeners run
    // before `post` returns. From 0, `wanted` is true: a kit that stored 1 ends it here, while a
    // value still 0 is saved and reported below. Without this test the press would be counted
    // twice.
    if (isLeftHanded() == wanted) return;
    PadsAppManager::shared()->saveSidePreference(wanted);
    Analytics::leftHandedPressed(wanted);
}

void toggleRimshot() {
    const bool wanted = !isRimshotOn();
    BVEventBus::shared()->post(Event::ToggleRimshot{});
    if (isRimshotOn() == wanted) return;
    PadsAppManager::shared()->saveRimshotEnabled(wanted);
    Analytics::rimshotTogglePressed(wanted);
}

}  // namespace

bool MenuSettingsScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    bindSwitch("btnLeftHanded", isLeftHanded, toggleLeftHanded);
    bindSwitch("btnRimshot", isRimshotOn, toggleRimshot);
    bindLink("btnShareApp", shareApp);
    for (const Link& link : kLinks) {
        // Capturing by reference is sound because `link` refers to an element of `kLinks`, not to
        // a loop copy.
        bindLink(link.button, [&link] {
            if (link.report) link.report();
            BVExternalLink::open(link.item);
        });
    }
    bindClickListener(getParams<MenuSettingsSceneParams>().backButton, [this](ui::Event&) { closeScene(); });
    return true;
}

BVBaseScene::CustomComponents MenuSettingsScene::getCustomComponents() const {
    return getParams<MenuSettingsSceneParams>().customComponents;
}

void MenuSettingsScene::closeScene() {
    PadsAppManager::shared()->getSceneManager()->safePopScene<MenuSettingsScene>();
}

std::string MenuSettingsScene::pathOf(const std::string& button) const {
    return getParams<MenuSettingsSceneParams>().settingsList + "." + button;
}

void MenuSettingsScene::bindSwitch(const std::string& button, bool (*isOn)(), void (*toggle)()) {
    auto* knob = _view->getChild<ui::Component>(pathOf(button) + ".n22");
    // Without its knob the switch gets no click handler either, so the setting cannot change
    // unseen.
    if (!knob) return;
    knob->setPage("switch", isOn());
    bindClickListener(pathOf(button), [=](ui::Event&) {
        toggle();
        // Read back rather than flipped, so the knob shows what was really stored.
        knob->setPage("switch", isOn());
    });
}

void MenuSettingsScene::bindLink(const std::string& button, std::function<void()> action) {
    bindClickListener(pathOf(button), [this, action = std::move(action)](ui::Event&) {
        // The action and the closing share one pass, so a double tap opens one link.
        runOnceUntilExit([&] {
            action();
            closeScene();
        });
    });
}

}  // namespace tbx
