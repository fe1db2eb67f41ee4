// Opening a kit with its track and skin, over a network that works, stalls or fails.

#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Events/TBXEvents.h"
#include "engine/AsyncTaskPool.h"
#include "engine/Jni.h"
#include "support/PadsScreenTest.h"
#include "support/Paths.h"
#include "support/TestServer.h"
#include "ui/ProgressBar.h"

using namespace tbx;
using Delivery = support::TestServer::Delivery;

namespace {

// Each path serves twice: as the target that the app requests and, below the build's `catalog`
// folder, as the place of the file that answers it.
const std::string kKitFile = "/public/kits/lcdHIXNgwERhEieBwjt7/Sounds.zip";
const std::string kTrackFile = "/public/tracks/1GOzOH5fBNezT1S4FHFY/audio.ogg";
const std::string kSkinFile = "/public/skins/skin-ocean/package.zip";
const std::string kMachine = "ueIaPPtABbYT7GtoRKDB";

/// Nothing of the kit Arena, its track Thunderhead and its skin Ocean is on the device.
class OpeningTest : public support::PadsScreenTest {
protected:
    // Serves all three files before the app starts, then adds the skin to the database and ties
    // the kit to it. Tests that need another answer or another skin change that afterwards, before
    // they pick the kit.
    void openWithServer() {
        for (const std::string& file : {kKitFile, kTrackFile, kSkinFile}) serve(file, Delivery::Whole);
        open({"--service", _server.address()});

        Skin* ocean = Skin::create();
        ocean->setId("skin-ocean");
        ocean->setName("Ocean");
        ocean->setPackageUrl("http://content.localhost" + kSkinFile);
        app().getDatabase()->addOrUpdateSkin(ocean);
        kit(kArena)->setSkinId(ocean->getId());
    }

    // A later call for the same file replaces the earlier answer, which is how the tests turn a
    // whole delivery into a held or broken one.
    void serve(const std::string& file, Delivery delivery) {
        _server.serve(file, {.body = readFile(support::buildPath("catalog" + file)), .delivery = delivery});
    }

    // In the order of arrival and with repeats, so tests can check both which download came first
    // and that a file was fetched twice.
    Texts requested() const {
        Texts files;
        for (const auto& request : _server.requests()) files.push_back(request.target);
        return files;
    }

    /// Those that lie over the screen.
    template <class Cover>
    static std::vector<Cover*> covers() {
        // Qualified, because this template hides the inherited one of the same name.
        return ProductTest::covers<Cover>(&scene());
    }

    // `at(0)` throws when no overlay is up, so ask only while a kit is being opened.
    static double progress() { return covers<Load>().at(0)->getChild<ui::ProgressBar>("n3")->getValue(); }

    // Waits until the popup is up and the loading overlay is gone, insists on a single popup and
    // closes it by its button. Failures that come together must therefore share one popup.
    void dismissPopup() {
        ASSERT_TRUE(waitUntil([] { return !covers<InternetComponent>().empty() && covers<Load>().empty(); }));
        advance(0.3f);
        screenshot("no-internet");
        ASSERT_EQ(covers<InternetComponent>().size(), 1u);
        tap(covers<InternetComponent>().front()->getChild("n1"));
        advance(0.3f);
    }

    // Checks kit, track and skin together, and that neither overlay nor popup is left over the
    // screen. A failure that should pass quietly is thus caught here if it does show a popup.
    void expectPlaying(const std::string& kitId, const std::string& track, const std::string& skin) {
        waitForKit();
        EXPECT_TRUE(covers<Load>().empty() && covers<InternetComponent>().empty());
        EXPECT_NEAR(gainOfHit(DrumId::Snare, kitId), 1, 0.05);
        EXPECT_EQ(app().getSelectedKitId(), kitId);
        EXPECT_EQ(text("musicName"), "(" + track + ")");
        EXPECT_EQ(find("SkinContainer.snare")->getAddress(), "ui://Skin" + skin + "/snare");
    }

    support::TestServer _server;
};

TEST_F(OpeningTest, WithNothingOnTheDeviceAllThreeDownloadAtOnceAndWithEverythingNoneDoes) {
    openWithServer();
    serve(kKitFile, Delivery::Held);
    int downloads = 0;
    TokenHolder events;
    events.listen<Event::KitDownloaded>([&](const auto&) { ++downloads; });

    pick(kit(kArena), true);
    // Track and skin arrive whole while the kit is held, so two of three parts are done: 200 / 3 =
    // 66.7.
    ASSERT_TRUE(waitUntil([&] { return requested().size() == 3 && progress() > 60; }));
    EXPECT_NEAR(progress(), 66.7, 0.1);
    screenshot("downloading");
    // A pick during an opening must be ignored: only Arena is reported, and Arena is what plays
    // after the release.
    pick(kit(kStudio), true);
    EXPECT_EQ(reported("kit_selected", "kit_name"), Texts{"Arena"});
    _server.release();
    expectPlaying(kArena, "Thunderhead", "Ocean");
    EXPECT_EQ(text("titleNameKit"), "ARENA");
    EXPECT_TRUE(advanceWithAudio(0.2f).isSilent());

    pick(kit(kStudio), true);
    expectPlaying(kStudio, "Open Road", "Classic");
    pick(kit(kArena), true);
    expectPlaying(kArena, "Thunderhead", "Ocean");
    // Going to the other kit and back adds no request to the first three, and the download event
    // has come just once.
    EXPECT_EQ(requested().size(), 3u);
    EXPECT_EQ(downloads, 1);
}

TEST_F(OpeningTest, ATrackAndASkinThatArriveLateLeaveLaterChoicesAlone) {
    openWithServer();
    for (const std::string& file : {kTrackFile, kSkinFile}) serve(file, Delivery::Held);
    pick(kit(kArena), true);
    // The kit itself has arrived, so the controller is free again although the track and the skin
    // are still held. That gap lets the user choose something else before they come.
    ASSERT_TRUE(waitUntil([&] { return requested().size() == 3 && !controller().isBusy(); }));

    const DBManager& database = *app().getDatabase();
    BVEventBus::shared()->post(Event::TrackSelected{database.getTrack(kit(kStudio))});
    BVEventBus::shared()->post(Event::SkinChanged{database.getSkin(kit(kStudio))});
    _server.release();
    // The track is known to have arrived by its database entry and the skin by the journal. Both
    // must be in before the checks, or these would pass merely because nothing had happened yet.
    ASSERT_TRUE(waitUntil([&] {
        return database.getTrack(kit(kArena))->isDownloaded() &&
               journal().mentions("Download/Unzip package success");
    }));
    advance(0.1f);
    EXPECT_EQ(text("musicName"), "(Open Road)");
    // The track chosen in the meantime goes on playing; the late one neither replaces nor stops
    // it.
    EXPECT_FALSE(advanceWithAudio(0.5f).isSilent());
    EXPECT_EQ(find("SkinContainer.snare")->getAddress(), "ui://SkinClassic/snare");
    EXPECT_EQ(app().getSelectedSkin(), "skin-classic");
    EXPECT_TRUE(scene().isReady());
}

TEST_F(OpeningTest, ASkinThatArrivesDuringTheNextOpeningLeavesItsOverlayAlone) {
    openWithServer();
    serve(kSkinFile, Delivery::Held);
    pick(kit(kArena), true);
    ASSERT_TRUE(waitUntil([&] { return requested().size() == 3 && !controller().isBusy(); }));

    // The skin's answer is under way, but frames alone bring it in: by then the next kit is being fetched.
    _server.releaseOnce();
    // Held, so that the second opening is still under way when the first kit's skin comes in.
    serve("/public/kits/" + kMachine + "/Sounds.zip", Delivery::Held);
    pick(kit(kMachine), false);
    ASSERT_TRUE(waitUntil([&] { return journal().mentions("Download/Unzip package success"); }));
    advance(0.1f);
    // The overlay belongs to the second opening, so the end of the skin's download must not take
    // it away or make the scene ready.
    EXPECT_EQ(covers<Load>().size(), 1u);
    EXPECT_FALSE(scene().isReady()) << "the back key would leave a kit that is still on its way";
    EXPECT_TRUE(reported("skin_selected").empty());

    _server.release();
    waitForKit();
    EXPECT_TRUE(covers<Load>().empty());
    EXPECT_TRUE(scene().isReady());
    EXPECT_EQ(app().getSelectedKitId(), kMachine);
    // The late skin is not lost: it shows once the second kit is open.
    EXPECT_EQ(find("SkinContainer.snare")->getAddress(), "ui://SkinOcean/snare");
}

TEST_F(OpeningTest, WithTheSkinAtHandTheTrackComesBeforeTheKit) {
    openWithServer();
    kit(kArena)->setSkinId("skin-classic");
    pick(kit(kArena), true);
    expectPlaying(kArena, "Thunderhead", "Classic");
    // With only two files to fetch they go in a fixed order, so the whole list is compared and not
    // just its size.
    EXPECT_EQ(requested(), (Texts{kTrackFile, kKitFile}));
}

TEST_F(OpeningTest, AFailedTrackLeavesTheOldMusicAndNoPopup) {
    openWithServer();
    kit(kArena)->setSkinId("");
    // The connection breaks during the track. `expectPlaying` then finds the kit open, the old
    // track's name and no popup.
    serve(kTrackFile, Delivery::CutOff);
    pick(kit(kArena), true);
    expectPlaying(kArena, "Open Road", "Classic");
}

TEST_F(OpeningTest, AFailedSkinIsReportedAndTheKitOpensOnTheOldOne) {
    openWithServer();
    kit(kArena)->setTrackId("");
    serve(kSkinFile, Delivery::CutOff);
    pick(kit(kArena), true);
    // The kit opens in spite of the missing skin, and the popup is dealt with after that.
    waitForKit();
    dismissPopup();
    expectPlaying(kArena, "Open Road", "Classic");
    EXPECT_TRUE(reported("skin_selected").empty());
}

TEST_F(OpeningTest, WhenEverythingFailsOnePopupLeadsToTheDefaultKitAndTheNextTryWorks) {
    openWithServer();
    for (const std::string& file : {kKitFile, kTrackFile, kSkinFile}) _server.serve(file, {.status = 503});
    pick(kit(kArena), true);
    // All three failures must be in before the popup is closed. One that came later could bring up
    // a second popup, and the test would no longer show that they share one.
    ASSERT_TRUE(waitUntil([&] {
        return journal().mentions("Download/Unzip(KIT) Error") &&
               journal().mentions("Error downloading skin") &&
               journal().mentions("Download track file Error");
    }));
    advance(0.1f);
    dismissPopup();
    expectPlaying(kStudio, "Open Road", "Classic");

    // Only the kit is served again; track and skin still answer 503. The pick with `false` asks
    // for neither, so the old ones stay.
    serve(kKitFile, Delivery::Whole);
    pick(kit(kArena), false);
    expectPlaying(kArena, "Open Road", "Classic");
}

TEST_F(OpeningTest, ADefaultKitThatCannotBeHadEitherDoesNotLockTheScreen) {
    setAsset("initial/db.json", readFile(support::buildPath("catalog/api/fetch")));
    launchAt([] { return scenes().goToPadsScene(true); }, {"--remote", "default_kit=kit-jazz"});
    // Two popups follow one another, as neither the kit opened at the start nor the default one
    // can be had. After both, a pick must still work.
    dismissPopup();
    dismissPopup();
    waitForKit();
    pick(kit(kStudio), false);
    EXPECT_EQ(reported("kit_selected", "kit_name"), Texts{"Studio"});
}

TEST_F(OpeningTest, ABrokenSampleCostsOneDrumAndAnEmptyPadFileKeepsTheOldKit) {
    openWithServer();
    pick(kit(kArena), false);
    waitForKit();

    // Damages a single sample of a kit that is already on the device. The kit opens all the same,
    // its snare sounds, and a notice tells of the missing sample.
    writeFile(samplePath(kStudio, DrumId::Splash), "no sound");
    pick(kit(kStudio), false);
    expectPlaying(kStudio, "Open Road", "Classic");
    EXPECT_EQ(find<ui::Component>("notice")->getController("text")->getPageName(), "samplesMissing");

    // Without its pad file the kit cannot open at all, so the one before stays selected and
    // playable.
    writeFile(paths().getPadsFilePath(kit(kArena)), "");
    pick(kit(kArena), false);
    expectPlaying(kStudio, "Open Road", "Classic");
    advance(0.5f);
    EXPECT_EQ(find("notice")->getAlpha(), 1);
    screenshot("kit-damaged");

    // The damaged kit can be had again by picking it once more. Two requests in all: one for the
    // first pick, one to replace the damaged copy.
    pick(kit(kArena), false);
    expectPlaying(kArena, "Open Road", "Classic");
    EXPECT_EQ(requested(), (Texts{kKitFile, kKitFile}));
}

TEST_F(OpeningTest, ADamagedDefaultKitIsUnpackedAgainAtTheStart) {
    // `{}` is valid JSON without any pads, so it is not enough for the start to find that the file
    // exists and parses.
    open({}, [] { writeFile(paths().getPadsFilePath(kit(kStudio)), "{}"); });
    expectPlaying(kStudio, "Open Road", "Classic");
}

TEST_F(OpeningTest, AScreenThatIsBuiltForAKitWithoutItsSkinBecomesReady) {
    launchAt([] { return scenes().goToPadsScene(false); });
    // With `false` the kit's skin is not asked for, so the scene must become ready without waiting
    // for one.
    pick(kit(kStudio), false);
    ASSERT_TRUE(waitUntil([] { return !controller().isBusy(); }));
    EXPECT_TRUE(scene().isReady()) << "the back key would stay dead";
}

TEST_F(OpeningTest, AKitOpensWhileTheMusicFolderIsStillBeingRead) {
    const auto holdListings = [](bool held) {
        engine::jni::callStatic("com/brenvikstudios/brenlib/files/FileUtils", "holdListings", held);
    };
    writeFile(dataPath("music/song.ogg"), "audio");
    openWithServer();
    holdListings(true);
    bool listed = false;
    app().loadDeviceSounds([&] { listed = true; });
    // Makes sure that a worker has taken up the listing and is stuck in it before the kit is
    // picked; otherwise the kit might open first and prove nothing.
    ASSERT_TRUE(waitUntil([] { return !engine::AsyncTaskPool::shared().isIdle(); }));

    pick(kit(kArena), false);
    waitForKit();
    EXPECT_NEAR(gainOfHit(DrumId::Snare, kArena), 1, 0.05);
    // Still unlisted, so the kit did open while the folder was being read.
    EXPECT_FALSE(listed);
    holdListings(false);
    // The callback writes to the local `listed`, so the test waits for it before that variable
    // goes.
    EXPECT_TRUE(waitUntil([&] { return listed; }));
}

TEST_F(OpeningTest, DownloadsThatOutliveTheScreenReachNobody) {
    openWithServer();
    for (const std::string& file : {kKitFile, kTrackFile, kSkinFile}) serve(file, Delivery::HeldHalfway);
    pick(kit(kArena), true);
    ASSERT_TRUE(waitUntil([&] { return requested().size() == 3; }));

    scenes().setToReplace(true);
    scenes().goToScene({BVBaseScene::create(nullptr), "Empty"});
    // Runs a frame so that the new scene takes the place of the pads screen before the downloads
    // are let go.
    step();
    _server.release();
    const DBManager& database = *app().getDatabase();
    // The files still reach the device and the database, but with the screen gone the kit must not
    // be selected.
    ASSERT_TRUE(waitUntil([&] {
        return kit(kArena)->isDownloaded() && database.getTrack(kit(kArena))->isDownloaded() &&
               database.getSkin(kit(kArena))->isDownloaded();
    }));
    advance(0.1f);
    EXPECT_EQ(app().getSelectedKitId(), kStudio);
}

}  // namespace
