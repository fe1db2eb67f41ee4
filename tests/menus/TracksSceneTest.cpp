/*
 * Drives the track list as a user would, by taps in a running app, and judges it by its widgets,
 * the sound mix and the reported events. The catalog tests first tell a local server how to
 * deliver Thunderhead's audio, then launch the app against it and walk through the menu to the
 * category. The tests of the user's own files write tones to the data folder and reach the same
 * scene without a category. A tap on a row's play button previews it, while a tap on the row
 * itself chooses it for the pads, after a download where one is needed.
 */
#include "Scenes/Menu/TBXMenuTracksScene.h"
#include "menus/MenuScenesTest.h"
#include "support/Paths.h"
#include "support/TestServer.h"
#include "ui/ProgressBar.h"

namespace {

using Delivery = support::TestServer::Delivery;
using tbx::MenuTracksScene;

/// The seed's category "rock" holds Open Road, which is on the device, and Thunderhead, which is not.
class TracksSceneTest : public MenuScenesTest {
protected:
    static constexpr int kOpenRoad = 0;
    static constexpr int kThunderhead = 1;
    static inline const std::string kThunderheadId = "1GOzOH5fBNezT1S4FHFY";

    // The audio must be on the server before the launch, as the app is given the server's address
    // there. The closing check on the screens makes sure that later row lookups search the track
    // list and not the menu.
    void openRock(Delivery delivery = Delivery::Whole) {
        serveThunderhead(delivery);
        open({"--service", server.address()});
        openMenu(3);
        tap(row("componentListMenu.n5.n18", 0));
        ASSERT_EQ(screens(), "ScreenPads Menu MenuTracks");
    }
    void serveThunderhead(Delivery delivery) {
        // One path serves twice: it is the address the app asks for and, below the build's catalog
        // folder, the place of the file that is sent back.
        const std::string path = "/public/tracks/" + kThunderheadId + "/audio.ogg";
        server.serve(path, {.body = readFile(support::buildPath("catalog" + path)), .delivery = delivery});
    }
    void openUserFiles() {
        open();
        scenes().goToMenuTracksScene();
        step();
        ASSERT_EQ(screens(), "ScreenPads MenuUserFiles");
    }
    void loadFiles() {
        tap("n26");
        // The page is 1 as long as no files are listed and turns to 0 when they have come in,
        // which takes an unknown number of frames.
        ASSERT_TRUE(waitUntil([] { return page("songList") == 0; }));
    }

    static tbx::Track* thunderhead() { return app().getDatabase()->getTrack(kThunderheadId); }
    static ui::Component* item(int index) { return row("n23", index); }
    void tapPlay(int index) { tap(item(index)->getChild("n22")); }
    // The scene's own view is the root's first child, so a second child is taken as the cover that
    // lies over it during a download.
    static bool isLoading() { return runningScene()->getGRoot()->getChildCount() > 1; }

    support::TestServer server;
};

TEST_F(TracksSceneTest, PlayPreviewsATrackAndFetchesItFirstWhenItMust) {
    openRock();
    EXPECT_EQ(text("n24.n25"), "ROCK");
    EXPECT_EQ(find("n24.n24")->getColor(), app().getDatabase()->getCategory("rock")->getCocosColor());
    EXPECT_EQ(item(kThunderhead)->getChild("n20")->getText(), "Thunderhead");

    tapPlay(kOpenRoad);
    EXPECT_FALSE(advanceWithAudio(1).isSilent());
    EXPECT_TRUE(showsPlaying(item(kOpenRoad)));
    EXPECT_GT(item(kOpenRoad)->getChild<ui::ProgressBar>("n25")->getValue(), 0);
    screenshot("tracks");

    tapPlay(kThunderhead);
    // Thunderhead has to be fetched first, so its row turns to playing some frames after the tap,
    // unlike Open Road's.
    ASSERT_TRUE(waitUntil([] { return showsPlaying(item(kThunderhead)); }));
    EXPECT_FALSE(isLoading());
    EXPECT_FALSE(showsPlaying(item(kOpenRoad)));
    EXPECT_FALSE(advanceWithAudio(1).isSilent());
    EXPECT_EQ(reported("track_previewed", "track_name"), (Texts{"Open Road", "Thunderhead"}));

    // The second tap on the playing row's button stops the preview.
    tapPlay(kThunderhead);
    EXPECT_TRUE(listen().isSilent());
    EXPECT_FALSE(showsPlaying(item(kThunderhead)));

    tapPlay(kOpenRoad);
    // Both taps of the pair must close one screen between them. If the second one counted too, the
    // menu would go as well and ScreenPads would be left alone.
    doubleTap(find("btnClose"));
    EXPECT_EQ(screens(), "ScreenPads Menu");
    EXPECT_TRUE(listen().isSilent());
}

TEST_F(TracksSceneTest, ATappedTrackReachesThePadsAlsoAtTheSecondTry) {
    openRock(Delivery::CutOff);
    // Open Road is playing when the other track is chosen, so the silence expected below shows
    // that the choice ended the preview and that the failed download started nothing.
    tapPlay(kOpenRoad);
    tap(item(kThunderhead));
    ASSERT_TRUE(waitUntil([] { return !isLoading(); }));
    EXPECT_TRUE(listen().isSilent());
    EXPECT_GT(find("notice")->getAlpha(), 0.9f);
    EXPECT_FALSE(thunderhead()->isDownloaded());
    screenshot("tracks-failed");

    // The same path now answers with the whole file, so the second try can succeed in the same
    // visit to the list.
    serveThunderhead(Delivery::Whole);
    doubleTap(item(kThunderhead));
    ASSERT_TRUE(waitUntil([] { return screens() == "ScreenPads"; }));
    EXPECT_FALSE(advanceWithAudio(1).isSilent());
    EXPECT_EQ(text("musicName"), "(Thunderhead)");
    EXPECT_EQ(app().getSelectedTrackId(), kThunderheadId);
    // One report comes from the failed try and one from the double tap, which therefore counts as
    // a single choice. The position is the row's index, 1 for Thunderhead.
    EXPECT_EQ(reported("track_selected", "position"), (Texts{"1", "1"}));
}

TEST_F(TracksSceneTest, ChoicesReachAPadsScreenThatIsOnlyBuiltForThem) {
    writeTone(dataPath("music/Song.wav"), 300);
    serveThunderhead(Delivery::Whole);
    // Starting at the menu leaves no pads screen below it. The choice has to build one, which is
    // why the stack reads "Menu ScreenPads" and the kit must be waited for.
    launchAt([] { return scenes().goToMenuScene(0); }, {"--service", server.address()});
    openMenu(3);
    tap(row("componentListMenu.n5.n18", 0));
    tap(item(kThunderhead));
    ASSERT_TRUE(waitUntil([] { return screens() == "Menu ScreenPads"; }));
    waitForKit();
    EXPECT_FALSE(advanceWithAudio(1).isSilent());
    EXPECT_EQ(text("musicName"), "(Thunderhead)");

    openMenu(5);
    scenes().goToMenuTracksScene();
    step();
    loadFiles();
    tap(item(0));
    waitForKit();
    // The tone written above has 300 Hz, so this pitch proves that the file has replaced
    // Thunderhead as the chosen music.
    EXPECT_EQ(heardPitch(), 300);
}

TEST_F(TracksSceneTest, LeavingDuringADownloadCancelsIt) {
    openRock(Delivery::HeldHalfway);
    // The app may have asked the server for other things by now, so the wait looks for one request
    // more than before the tap.
    const size_t earlier = server.requests().size();
    tap(item(kThunderhead));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() > earlier; }));
    EXPECT_TRUE(isLoading());
    pressBack();
    step();
    // The rest of the file is let go after the scene has been left, and the second that follows
    // gives a late answer time to do harm: to mark the track as downloaded or to switch screens.
    server.release();
    advance(1);
    EXPECT_EQ(screens(), "ScreenPads Menu");
    EXPECT_FALSE(thunderhead()->isDownloaded());

    tap(row("componentListMenu.n5.n18", 0));
    tapPlay(kThunderhead);
    ASSERT_TRUE(waitUntil([] { return showsPlaying(item(kThunderhead)); }));
    EXPECT_EQ(screens(), "ScreenPads Menu MenuTracks") << "the tap of the earlier visit chooses nothing";
}

TEST_F(TracksSceneTest, AnEmptyCategoryDoesNotAskForFiles) {
    open();
    // The category itself stays in the database and is passed on below; its tracks are what is
    // missing.
    app().getDatabase()->getTracksTable().clear();
    scenes().goToMenuTracksScene(app().getDatabase()->getCategory("rock"));
    step();
    EXPECT_EQ(page("empty"), 1);
    EXPECT_FALSE(find("n26")->isShownOnStage());
}

TEST_F(TracksSceneTest, TheUsersFilesAreLoadedPreviewedAndChosen) {
    // The rows follow the order of the paths, so these five files become items 0 to 4. Two share a
    // name but differ in pitch, which tells them apart by ear.
    writeTone(dataPath("music/a/Take.wav"), 300);
    writeTone(dataPath("music/b/Take.wav"), 500);
    writeFile(dataPath("music/c broken.wav"), "no sound");
    writeTone(dataPath("music/d short.wav"), 700, 0.4);
    writeTone(dataPath("music/e Барабаны " + std::string(150, 'w') + ".wav"), 900);
    openUserFiles();
    EXPECT_EQ(page("songList"), 1);
    screenshot("files-empty");
    loadFiles();
    // The broken file is listed like the others; that it has no sound shows when it is played.
    ASSERT_EQ(find<ui::List>("n23")->getItemCount(), 5);

    tapPlay(1);
    EXPECT_EQ(heardPitch(), 500) << "not its namesake in another folder";
    // A sound that is not in the list must leave the current preview alone, so the pitch stays at
    // 500.
    EXPECT_EQ(runningScene<MenuTracksScene>()->playItem(BVDeviceSound::create("Stranger", "/nowhere")), 1);
    EXPECT_EQ(heardPitch(), 500);
    screenshot("files");

    // The broken file still ends the preview before it, hence no pitch at all and no row shown as
    // playing.
    tapPlay(2);
    EXPECT_EQ(heardPitch(), 0);
    EXPECT_FALSE(showsPlaying(item(2)));

    tapPlay(3);
    EXPECT_EQ(heardPitch(), 700);
    // The tone lasts 0.4 seconds. Part of it went into measuring the pitch, and these 0.3 seconds
    // carry the preview past its end.
    advanceWithAudio(0.3f);
    EXPECT_FALSE(showsPlaying(item(3))) << "it has ended";

    tapPlay(0);
    doubleTap(item(4));
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(heardPitch(), 900);
}

TEST_F(TracksSceneTest, APreviewStaysWithItsFileAsTheListScrolls) {
    // Numbers from 10 to 49 have two digits each, so the order by name is the order by number and
    // item 39 is 49.wav. Two seconds of tone outlast the checks.
    for (int number = 10; number < 50; ++number)
        writeTone(dataPath("music/" + std::to_string(number) + ".wav"), 300, 2);
    openUserFiles();
    loadFiles();
    tapPlay(0);
    // Called for its scrolling alone: the list moves to its far end, where rows that showed other
    // files may be used again.
    item(39);
    advanceWithAudio(0.3f);
    for (const ui::Object* shown : find<ui::List>("n23")->getChildren()) {
        const auto* other = dynamic_cast<const ui::Component*>(shown);
        EXPECT_FALSE(showsPlaying(other));
        EXPECT_EQ(other->getChild<ui::ProgressBar>("n25")->getValue(), 0);
    }
    EXPECT_TRUE(showsPlaying(item(0)));
}

TEST_F(TracksSceneTest, FilesThatArriveAfterTheSceneHasGoneAreThereNextTime) {
    writeTone(dataPath("music/Song.wav"), 300);
    openUserFiles();
    // The touch is made by hand and followed by the back key at once, so that the scene is gone
    // before the files arrive.
    press(centerOf("n26"));
    release(centerOf("n26"));
    pressBack();
    ASSERT_TRUE(waitUntil([] { return !app().getDeviceSounds().empty(); }));
    step();
    scenes().goToMenuTracksScene();
    step();
    // The files are kept by the app and not by the scene, so the new scene lists them without
    // another tap on n26.
    EXPECT_EQ(item(0)->getChild("n20")->getText(), app().getDeviceSounds()[0]->getName());
}

}  // namespace
