/*
 * Checks how the app's catalog, kits, tracks, lessons and device sounds come to be on the device
 * and what happens when they do not. Tests that span two starts do their first part in
 * inEarlierRun and then launch again on the files it left. Failures are brought about with
 * scripted Java answers, hidden assets, a hook on file writes and a local server. Expectations
 * read both the objects in memory and the files, since the next start relies on the latter.
 */
#include <optional>

#include "Components/Drums/TBXItemComponent.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDirectory.h"
#include "engine/Jni.h"
#include "shell/ShellTest.h"

namespace {

using ContentTest = ShellTest;
using tbx::DrumClass;

TEST_F(ContentTest, AFirstStartHasTheSeedAndItsDefaultsEvenWhenTheFetchFails) {
    startJava();
    // Has to come between startJava() and the launch, so that the very first fetch already fails.
    engine::jni::callStatic("com/brenvikstudios/brenlib/remoteconfig/RemoteConfig", "scriptFetch", false);
    ASSERT_TRUE(engine::jni::callStatic<bool>("zembrak/host/Host", "launch"));
    EXPECT_TRUE(app().isDownloadDefaultKit());
    ASSERT_TRUE(waitUntil([] { return kit(kDefaultKit)->isDownloaded(); }, 0));

    // The stored catalog is an exact copy of the bundled seed.
    EXPECT_EQ(readFile(paths().getDBPath()), readFile("initial/db.json"));
    EXPECT_FALSE(kit(kOtherKit)->isDownloaded());
    EXPECT_FALSE(kit(kOtherKit)->isNew());
    const auto pads = app().getPads(kit(kDefaultKit));
    EXPECT_EQ(pads.size(), 15u);
    for (const tbx::Pad* pad : pads) EXPECT_TRUE(exists(pad->getFilePath())) << pad->getName();
    ASSERT_TRUE(db().getTrack(kDefaultTrack)->getSound());
    EXPECT_TRUE(exists(db().getTrack(kDefaultTrack)->getSound()->getFilePath()));
    // The launch has already initialized the app, so a second call is turned down.
    EXPECT_FALSE(app().initialize());
}

TEST_F(ContentTest, EverySeededKitAndTrackCanBeTheDefault) {
    const std::pair<std::string, std::string> defaults[] = {{kOtherKit, kOtherTrack},
                                                            {"ueIaPPtABbYT7GtoRKDB", "InJ0nRMK06Z9v4NJp0cr"}};
    for (const auto& ids : defaults) {
        // The defaults are launch options, so each pair needs a run of its own.
        inEarlierRun([&] {
            launchToSplash(
                {"--remote", "default_kit=" + ids.first, "--remote", "default_track=" + ids.second});
            EXPECT_EQ(app().getPads(app().getSelectedKit()).size(), 15u);
            EXPECT_TRUE(app().getSelectedTrack()->getSound());
            // Applying the conversion twice gives back the id it started from.
            EXPECT_EQ(app().getCorrectResourceId(app().getCorrectResourceId(ids.first)), ids.first);
        });
    }
}

TEST_F(ContentTest, WhatIsOnTheDeviceCountsAsDownloadedAtTheNextStart) {
    inEarlierRun([&] {
        launchToSplash();
        // Only files are written here; no object is marked as downloaded. The next start has to
        // work that out from what it finds.
        writeFile(paths().getLessonTrackPath(pack(), 0, false), "audio");
        writeFile(paths().getLessonPreviewPath(pack()), "audio");
        writeFile(writablePath("skins/SkinOcean_atlas0.png"), "picture");
        // Classic will be the default skin, Ocean has its atlas on the device, and Pads has
        // neither, so only Pads ends up as not downloaded.
        for (const std::string name : {"Classic", "Ocean", "Pads"}) {
            const auto skin = tbx::Skin::create();
            skin->setId(name);
            skin->setName(name);
            db().addOrUpdateSkin(skin);
        }
        app().saveDatabase();
    });
    launch({"--remote", "default_skin=Classic"});
    EXPECT_FALSE(app().isDownloadDefaultKit());
    EXPECT_TRUE(kit(kDefaultKit)->isDownloaded());
    EXPECT_TRUE(db().getTrack(kDefaultTrack)->getSound());
    EXPECT_FALSE(db().getTrack(kOtherTrack)->isDownloaded());
    EXPECT_TRUE(pack()->isDownloaded());
    ASSERT_TRUE(pack()->getPreview());
    EXPECT_EQ(pack()->getPreview()->getName(), pack()->getName() + " PREVIEW");
    EXPECT_TRUE(db().getSkin("Classic")->isDownloaded());
    EXPECT_TRUE(db().getSkin("Ocean")->isDownloaded());
    EXPECT_FALSE(db().getSkin("Pads")->isDownloaded());
}

TEST_F(ContentTest, ADamagedCatalogIsSeededAgain) {
    // An empty file, JSON cut off in the middle, and valid JSON whose top level is an array
    // instead of an object.
    for (const char* stored : {"", R"({"kits": [{"id": )", "[]"}) {
        inEarlierRun([&] {
            // Written before the launch, so this is the catalog the app finds when it starts.
            writeFile(writablePath("db/tbx_kit_list.db"), stored);
            launch();
            EXPECT_TRUE(kit(kDefaultKit)) << stored;
            EXPECT_EQ(readFile(paths().getDBPath()), readFile("initial/db.json"));
        });
    }
}

TEST_F(ContentTest, DefaultsThatCouldNotBeWrittenAreNotDownloadedAndAreTriedAgain) {
    // Returning true makes the operation fail. This blocks one pad of the kit, every track and the
    // catalog, while the other pads can still be written.
    files().setFaultHook([](auto operation, const std::string& path) {
        return operation == engine::FileUtils::Operation::Write &&
               (path.find("pad7") != path.npos || path.find("/Tracks/") != path.npos ||
                path.find("/db/") != path.npos);
    });
    launchToSplash();
    ASSERT_TRUE(kit(kDefaultKit));
    EXPECT_FALSE(kit(kDefaultKit)->isDownloaded());
    // One failed pad leaves nothing at the kit's pads path. Otherwise the next start could take a
    // partial kit for a downloaded one.
    EXPECT_FALSE(exists(paths().getPadsFilePath(kit(kDefaultKit))));
    EXPECT_FALSE(db().getTrack(kDefaultTrack)->isDownloaded());
    EXPECT_FALSE(db().getTrack(kDefaultTrack)->getSound());

    files().setFaultHook({});
    // With writes working again, asking for the selected kit is enough to set it up; no new launch
    // is needed.
    EXPECT_TRUE(app().getSelectedKit()->isDownloaded());
    EXPECT_TRUE(app().getSelectedTrack()->isDownloaded());
}

TEST_F(ContentTest, StoredIdsThatNameNothingFallBackToTheDefaults) {
    launchToSplash();
    BVUserData::shared()->setString("selectedKitId", "gone", false);
    BVUserData::shared()->setString("selectedTrackId", "gone", false);
    // The plain getters report an unknown stored id as null, and only the OrDefault ones replace
    // it.
    EXPECT_EQ(app().getSelectedKit(), nullptr);
    EXPECT_EQ(app().getSelectedTrack(), nullptr);
    EXPECT_EQ(app().getSelectedOrDefaultKit(), kit(kDefaultKit));
    EXPECT_EQ(app().getSelectedOrDefaultTrack(), db().getTrack(kDefaultTrack));
    pack()->setKitId("gone too");
    EXPECT_EQ(app().getKitFromLessons(pack()), kit(kDefaultKit));
    // No kit is passed and the selected one does not exist, so the volume is stored for the
    // default kit.
    app().saveDrumVolume("pad1", 0.5f, nullptr);
    EXPECT_EQ(app().getVolumeDrum("pad1", kit(kDefaultKit), false), 0.5f);

    app().saveSelectedKit(kit(kOtherKit));
    // A pack whose own kit is unknown follows the user's selection, and uses the default only
    // while there is none.
    EXPECT_EQ(app().getKitFromLessons(pack()), kit(kOtherKit));
    EXPECT_TRUE(kit(kOtherKit)->isSelected());
    EXPECT_FALSE(kit(kDefaultKit)->isSelected());
}

TEST_F(ContentTest, DefaultsThatNameNothingGiveNull) {
    launchToSplash({"--remote", "default_kit=gone", "--remote", "default_track=../gone"});
    EXPECT_EQ(app().getSelectedOrDefaultKit(), nullptr);
    EXPECT_EQ(app().getSelectedOrDefaultTrack(), nullptr);
    // With no kit to look in, the volume falls back to 50.
    EXPECT_EQ(app().getVolumeDrum("pad1", nullptr, true), 50);
    EXPECT_TRUE(db().getDownloadedKits().empty());
}

TEST_F(ContentTest, TheUsersOwnPadOrderReplacesTheKits) {
    launchToSplash();
    const auto pads = app().getPads(app().getSelectedKit());
    std::vector<tbx::ItemComponent*> reversed;
    for (tbx::Pad* pad : pads) {
        // Inserting at the front turns the order round, so the kit's last pad comes first.
        reversed.insert(reversed.begin(), engine::create<tbx::ItemComponent>());
        reversed.front()->setPad(pad);
    }
    app().saveNewPadPositions(reversed);
    const auto stored = app().getPads(app().getSelectedKit());
    ASSERT_EQ(stored.size(), pads.size());
    EXPECT_EQ(stored.front()->getFilePath(), pads.back()->getFilePath());
}

TEST_F(ContentTest, FirstOpenPacksUnpackOnDemandAndGoWithTheGuide) {
    inEarlierRun([&] {
        launchToSplash({"--remote", "first_open_default_category=Pop"});
        DrumClass* pop = app().getFirstGuidePack();
        ASSERT_TRUE(pop);
        EXPECT_EQ(pop->getName(), "Pop");
        // Unpacking happens here and not at launch; afterwards the pack holds as many classes as
        // it announced.
        app().loadFirstOpenLesson(pop);
        EXPECT_TRUE(pop->isDownloaded());
        EXPECT_EQ(std::ssize(pop->getClasses()), pop->getAnnouncedNumberOfClasses());

        DrumClass* rock = db().getFirstOpenLessons().front();
        // Takes the bundled archive away, so unpacking fails and the pack must not be marked as
        // downloaded.
        hideAsset(paths().getInitialFirstOpenLessonPackPath(rock));
        app().loadFirstOpenLesson(rock);
        EXPECT_FALSE(rock->isDownloaded());

        app().setShouldShowFirstGuide(false);
        // Ending the guide deletes the unpacked files, and the next start no longer lists the
        // packs.
        EXPECT_FALSE(BVDirectory::exists(paths().getFirstOpenRootPath()));
    });
    launch();
    EXPECT_TRUE(db().getFirstOpenLessons().empty());
}

TEST_F(ContentTest, LessonsAreFetchedWhenMissingOrOutdatedAndThenStored) {
    inEarlierRun([&] {
        support::TestServer server;
        launchToSplash({"--service", server.address()});
        const auto fetch = [&](support::TestServer::Answer answer) {
            server.serve(std::string("/api/classes/") + kPack + "/lessons", answer);
            // Stays empty until the completion runs, which tells a missing callback from a
            // reported failure.
            std::optional<bool> result;
            EXPECT_TRUE(app().getLessonsInfo(pack(), [&](bool succeeded) { result = succeeded; }));
            EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 0));
            return result.value_or(false);
        };
        // A pack without classes is fetched even though it is not marked as outdated.
        pack()->setClasses({});
        EXPECT_TRUE(fetch({.body = R"({"classes": [{"duration": 1}]})"}));

        // The pack has a class by now, so it is this mark that causes the next fetches.
        pack()->setUpdate(DrumClass::BOTH);
        EXPECT_FALSE(fetch({.status = 500}));
        // A reply without an error status still fails if its body reports an error. Neither
        // failure may touch the stored classes or the mark, so a later try can succeed.
        EXPECT_FALSE(fetch({.body = R"({"error": "try later"})"}));
        EXPECT_EQ(pack()->getClasses().size(), 1u);
        EXPECT_EQ(pack()->getUpdate(), DrumClass::BOTH);
        EXPECT_TRUE(fetch({.body = R"({"classes": [{"duration": 1}, {"duration": 2}]})"}));
    });
    launch();
    EXPECT_EQ(pack()->getClasses().size(), 2u);
    // Fetching the lessons settles only their half of BOTH; the package itself is still outdated.
    EXPECT_EQ(pack()->getUpdate(), DrumClass::PACKAGE);
    bool known = false;
    // Nothing is left to fetch, so no request is returned and the completion has already run with
    // true.
    EXPECT_EQ(app().getLessonsInfo(pack(), [&](bool succeeded) { known = succeeded; }), nullptr);
    EXPECT_TRUE(known);
}

TEST_F(ContentTest, DeviceSoundsNeedThePermission) {
    writeFile(dataPath("music/song.ogg"), "audio");
    launchToSplash();
    const auto load = [&](bool granted) {
        engine::jni::callStatic("com/brenvikstudios/brenlib/permissions/Permissions", "scriptAnswer",
                                granted);
        std::string outcome;
        // Outcomes are appended, so a second callback arriving with the first would change the
        // text.
        app().loadDeviceSounds([&] { outcome += "done"; }, [&] { outcome += "refused"; });
        EXPECT_TRUE(waitUntil([&] { return !outcome.empty(); }, 0));
        return outcome;
    };
    EXPECT_EQ(load(false), "refused");
    EXPECT_TRUE(app().getDeviceSounds().empty());
    EXPECT_EQ(load(true), "done");
    EXPECT_EQ(load(true), "done");
    // Two granted loads still give one sound: the list is rebuilt, not added to.
    EXPECT_EQ(app().getDeviceSounds().size(), 1u);
}

}  // namespace
