// What the side menu does with the user's choices.

#include "Manager/Components/TBXMenuManager.h"
#include "Manager/TBXSkinsManager.h"
#include "Scenes/Menu/TBXMenuScene.h"
#include "brenlib/Catalog/BVCatalogEvents.h"
#include "engine/Jni.h"
#include "menus/SideMenuTest.h"
#include "support/Paths.h"

namespace {

namespace Event = tbx::Event;
using Delivery = support::TestServer::Delivery;

// Turns the events that the menu posts into short texts, so that one comparison checks which came,
// with which flags, how often and in what order. A kit tapped by the user reads "kit Arena chosen
// track skin", and one kept from a lesson reads "kit Arena track".
class SideMenuChoicesTest : public SideMenuTest {
protected:
    SideMenuChoicesTest() {
        _events.listen<Event::KitSelectedConfirmed>([this](const auto& event) {
            posted.push_back("kit " + event.kit->getName() + (event.userChoice ? " chosen" : "") +
                             (event.withKitTrack ? " track" : "") + (event.withKitSkin ? " skin" : ""));
        });
        _events.listen<Event::SkinChanged>(
            [this](const auto& event) { posted.push_back("skin " + event.skin->getName()); });
        _events.listen<Event::SoundSelected>(
            [this](const auto& event) { posted.push_back("sound " + event.sound->getName()); });
    }

    /// Until the pads screen has opened what it was handed, and its overlay has gone.
    void waitForPads() {
        waitForKit();
        advance(0.5f);
    }
    // Needs the pads screen on top, as it taps that screen's menu button. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    void visitMenu(int category) {
        tap("btnMenu");
        step();
        ASSERT_EQ(sceneName(), "tbx::MenuScene");
        jumpTo(category);
    }
    /// All inside one frame, as two fingers or a bouncing one would.
    void tapAtOnce(const std::vector<ui::Object*>& objects) {
        for (const ui::Object* object : objects) {
            press(centerOf(object));
            release(centerOf(object));
        }
        step();
    }
    template <class Posted>
    static void post(const Posted& event) {
        BVEventBus::shared()->post(event);
    }
    static std::string selectedSkin() { return tbx::SkinsManager::shared()->getSelectedSkin()->getName(); }

    /// What the pads screen has been handed, in order.
    Texts posted;

private:
    // Declared after the texts, so it is destroyed before the list that its listeners write to.
    TokenHolder _events;
};

TEST_F(SideMenuChoicesTest, AKitComesWithItsSkinAndTrackAndIsStillThereOffline) {
    // Used after the download, after a restart and after a change of kit and back. The gain shows
    // that the kit can be heard, which its id alone would not.
    const auto expectHandDrums = [&] {
        EXPECT_EQ(app().getSelectedKitId(), "kit-percussion");
        EXPECT_EQ(selectedSkin(), "Pads");
        EXPECT_GT(gainOfHit(tbx::DrumId::Snare, "kit-percussion"), 0.5f);
    };
    inEarlierRun([&] {
        open({"--demo-service"});
        visitMenu(kKits.category);
        waitForCatalog();
        tap(kitCard("kit-percussion"));
        EXPECT_EQ(screens(), "ScreenPads");
        EXPECT_EQ(posted, Texts{"kit Hand Drums chosen track skin"});
        waitForPads();
        expectHandDrums();
        EXPECT_EQ(text("musicName"), "(Spice Market)");
    });
    // Started without the service, so the kit and its skin have to come from what the earlier run
    // left behind.
    open();
    expectHandDrums();

    // Away and back again: everything that came with the kit is on the device.
    for (const char* id : {kStudio, "kit-percussion"}) {
        visitMenu(kKits.category);
        tap(kitCard(id));
        waitForPads();
        EXPECT_EQ(app().getSelectedKitId(), id);
    }
    expectHandDrums();
    EXPECT_EQ(text("musicName"), "(Spice Market)");
}

TEST_F(SideMenuChoicesTest, WhatIsInUseAlreadyOnlyClosesTheMenu) {
    open();
    visitMenu(kKits.category);
    tap(kitCard(kStudio));
    EXPECT_EQ(screens(), "ScreenPads");
    visitMenu(kSkins.category);
    tap(card(kSkins, 0));
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(posted, Texts{});
}

TEST_F(SideMenuChoicesTest, AKitOpensWhenTheSelectedOneIsGone) {
    launchAtMenu(kKits.category);
    // An id that no kit in the catalog has: something is saved as selected, yet getSelectedKit()
    // gives null. The tap on Studio must then count as a change, not as a kit in use that merely
    // closes the menu.
    auto* gone = engine::create<tbx::PadsKit>();
    gone->setId("gone");
    app().saveSelectedKit(gone);
    ASSERT_EQ(app().getSelectedKit(), nullptr);
    tap(kitCard(kStudio));
    waitForPads();
    EXPECT_EQ(posted, Texts{"kit Studio chosen track skin"});
    EXPECT_EQ(app().getSelectedKitId(), kStudio);
}

TEST_F(SideMenuChoicesTest, OnlyTheFirstOfQuickTapsCounts) {
    open();
    visitMenu(kLessons.category);
    const std::string seeAll = kLessons.path + ".n11.n15";
    // Goes back once after the check and expects the bare menu, so a second scene opened by a
    // later tap would be found here.
    const auto expectOpened = [&](const std::string& screen) {
        EXPECT_EQ(screens(), "ScreenPads Menu " + screen);
        pressBack();
        advance(0.5f);
        ASSERT_EQ(screens(), "ScreenPads Menu");
    };
    tapAtOnce({card(kLessons, 0), card(kLessons, 1), find("btnClose")});
    expectOpened("MenuLessons");
    tapAtOnce({find(seeAll), find(seeAll), find("btnSettings")});
    expectOpened("MenuMoreLessons");
    tapAtOnce({find("btnSettings"), card(kLessons, 0)});
    expectOpened("MenuSettings");
    jumpTo(kTracks.category);
    tapAtOnce({card(kTracks, 0), card(kTracks, 1)});
    expectOpened("MenuTracks");

    jumpTo(kKits.category);
    // Four taps, one text: the second tap on Arena, the one on Studio and the one on the settings
    // must all be ignored, or the kit would be posted twice or replaced.
    tapAtOnce({kitCard(kArena), kitCard(kArena), kitCard(kStudio), find("btnSettings")});
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(posted, Texts{"kit Arena chosen track skin"});
}

TEST_F(SideMenuChoicesTest, TheKitOfALessonIsKeptUnlessTheUserSaysOtherwise) {
    open({"--demo-service"});
    // Plays the end of a lesson: the menu is told which kit the lesson used and is then left in
    // the given way. std::exchange empties the texts, so each call returns just its own events.
    const auto afterALesson = [&](int category, const std::function<void()>& leave) {
        visitMenu(category);
        waitForCatalog();
        post(Event::LessonSelectedKit{kit(kArena)});
        leave();
        waitForPads();
        return std::exchange(posted, {});
    };
    // Going back posts nothing, and neither does a tap on Studio, which the pads still have. The
    // close button hands over the lesson's kit with its track, but without its skin and not as the
    // user's choice.
    EXPECT_EQ(afterALesson(0, [&] { pressBack(); }), Texts{});
    EXPECT_EQ(afterALesson(1, [&] { tap(kitCard(kStudio)); }), Texts{});
    EXPECT_EQ(afterALesson(0, [&] { tap("btnClose"); }), Texts{"kit Arena track"});
    EXPECT_EQ(app().getSelectedKitId(), kArena);
    // The kit came without its skin, so the skin from before stays on.
    EXPECT_EQ(selectedSkin(), "Classic");
    // The kit goes out first and the skin second. Arena is in use since the previous call and is
    // posted all the same, because a lesson has named it again.
    EXPECT_EQ(afterALesson(2, [&] { tap(card(kSkins, 1)); }), (Texts{"kit Arena track", "skin Ocean"}));
    EXPECT_TRUE(waitUntil([] { return selectedSkin() == "Ocean"; }));
}

TEST_F(SideMenuChoicesTest, AKitThatALessonHasDownloadedOpensWhenItIsTapped) {
    open({"--demo-service"});
    visitMenu(kKits.category);
    waitForCatalog();
    // As the lesson scene leaves things, over a pads screen that still has its old kit.
    app().saveSelectedKit(kit(kArena));
    // By the saved id alone, the tap below would look like one on the kit in use and would just
    // close the menu. This event tells the menu that the pads have yet to open it, and the title
    // at the end proves that they do.
    post(Event::LessonSelectedKit{kit(kArena)});
    tap(kitCard(kArena));
    waitForPads();
    EXPECT_EQ(text("titleNameKitSmall"), "ARENA");
}

TEST_F(SideMenuChoicesTest, AFileChosenAfterALessonIsNotReplacedByTheTrackOfItsKit) {
    writeTone(dataPath("Song.wav"), 440);
    open({"--demo-service"});
    visitMenu(kKits.category);
    waitForCatalog();
    tbx::PadsKit* lessonKit = kit("kit-percussion");
    // The track must still be missing from the device, since the case at hand is a kit whose track
    // would have to be fetched while the user's file is already chosen.
    ASSERT_FALSE(db().getTrack(lessonKit)->isDownloaded());
    post(Event::LessonSelectedKit{lessonKit});
    // Goes straight to the manager, past the permission and the search that the list of files
    // needs.
    runningScene<tbx::MenuScene>()->getMenuManager()->selectUserSound(
        BVDeviceSound::create("Song", dataPath("Song.wav")));
    waitForPads();
    EXPECT_EQ(app().getSelectedKitId(), "kit-percussion");
    EXPECT_EQ(text("musicName"), "(Song)");
    // The name could be right while another track plays, so the pitch is checked too.
    EXPECT_EQ(heardPitch(), 440);
}

TEST_F(SideMenuChoicesTest, AMenuThatIsTheFirstSceneStaysUnderThePadsAndKeepsUp) {
    launchAt(
        [] {
            // With the guide off and first_open_mode=class, the app's initial scene is the menu,
            // with no pads below it.
            app().setShouldShowFirstGuide(false);
            return app().getInitialScene();
        },
        {"--demo-service", "--remote", "first_open_mode=class"});
    waitForCatalog();
    // There is no scene to go back to, so the menu has to stay.
    pressBack();
    EXPECT_EQ(screens(), "Menu");

    jumpTo(kSkins.category);
    EXPECT_EQ(card(kSkins, 0)->getPage("state"), 1);
    tap(card(kSkins, 2));
    EXPECT_EQ(screens(), "Menu ScreenPads");
    ASSERT_TRUE(waitUntil([] { return selectedSkin() == "Pads"; }));
    waitForPads();

    // Returns to the menu that was kept below the pads; a second one would make the list longer.
    // As it is not built anew, its mark has to move from card 0 to card 2 by an update.
    visitMenu(kSkins.category);
    EXPECT_EQ(screens(), "Menu");
    EXPECT_EQ(card(kSkins, 0)->getPage("state"), 0);
    EXPECT_EQ(card(kSkins, 2)->getPage("state"), 1);
}

TEST_F(SideMenuChoicesTest, NothingReachesAMenuThatWasLeft) {
    // Holds back both the catalog and Studio's picture until release(), so the menu is left while
    // its requests are still open.
    server = std::make_unique<support::TestServer>();
    const std::string picture = "/public/kits/" + std::string(kStudio) + "/thumb.png";
    for (const std::string& path : {std::string("/api/fetch"), picture})
        server->serve(path,
                      {.body = readFile(support::buildPath("catalog" + path)), .delivery = Delivery::Held});
    open({"--service", server->address()});
    visitMenu(kKits.category);

    // Press and release alone run no frame, so the first round of events below is posted before
    // the next step().
    press(centerOf("btnClose"));
    release(centerOf("btnClose"));
    for (int frame = 0; frame < 3; ++frame) {
        post(brenlib::Event::DbUpdated{});
        post(Event::LessonsSelected{pack()});
        post(Event::LessonCompleted{});
        post(Event::SoundRecorded{});
        step();
    }
    EXPECT_EQ(screens(), "ScreenPads");

    server->release();
    // The catalog is merged with no menu open and takes the seed's three kits to five; a menu
    // opened afterwards must count them all.
    ASSERT_TRUE(waitUntil([] { return db().getKits().size() == 5; }));
    visitMenu(kKits.category);
    EXPECT_EQ(count(kKits), "(5)");
}

TEST_F(SideMenuChoicesTest, TheUsersFilesShowOnceAccessIsGranted) {
    writeTone(dataPath("music/Song.wav"), 440);
    open();
    visitMenu(5);
    const auto loadFiles = [&](bool granted) {
        engine::jni::callStatic("com/brenvikstudios/brenlib/permissions/Permissions", "scriptAnswer",
                                granted);
        // The root has a second child while something covers the view.
        const auto covered = [] { return runningScene()->getGRoot()->getChildCount() > 1; };
        // Pressed and released by hand, so that the cover is checked at once, before further
        // frames can take it away.
        const engine::Vec2 button = centerOf(std::string(kUserFiles) + ".n24");
        press(button);
        release(button);
        EXPECT_TRUE(covered());
        EXPECT_TRUE(waitUntil([&] { return !covered(); }));
        return find<ui::Component>(kUserFiles)->getPage("show_files");
    };
    // The refusal comes first, to show that the same button still works for a second try.
    EXPECT_EQ(loadFiles(false), 0);
    EXPECT_EQ(loadFiles(true), 1);

    tap(find<ui::List>(std::string(kUserFiles) + ".n21")->getRow(0));
    EXPECT_EQ(screens(), "ScreenPads");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].starts_with("sound Song"));
}

}  // namespace
