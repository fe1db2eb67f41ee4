/*
 * Checks what the app carries from one start to the next: settings, selections, lesson scores and
 * downloads, and what the macros of a version file clear when the app starts as a new version.
 * Restarts are played with inEarlierRun, which runs the first part in another process, so that
 * only stored data can reach the launch behind it. MigrationTest fills the data folder that way
 * before each of its tests, and launchWithMacros then lays the macro file over the assets and
 * starts the app.
 */
#include <cmath>

#include "Events/TBXEvents.h"
#include "brenlib/Application/BVPlatform.h"
#include "brenlib/Managers/BVUserData.h"
#include "shell/ShellTest.h"

namespace {

using SettingsTest = ShellTest;

TEST_F(SettingsTest, ChoicesAndScoresSurviveARestart) {
    inEarlierRun([&] {
        launchToSplash();
        EXPECT_EQ(app().getVolumeMusic(), 0.4f);
        EXPECT_EQ(app().getSelectedSkin(), app().defaultSkinId());
        // Has to come before the other kit is selected. With nullptr the volume goes to the kit
        // selected at that moment, still the default one, as the key checked at the end shows.
        app().saveDrumVolume("pad3", 0.6f, nullptr);
        app().saveSelectedKit(kit(kOtherKit));
        app().saveSelectedTrack(db().getTrack(kOtherTrack));
        app().saveSelectedSkin("ocean");
        app().saveMusicVolume(0.9f);
        app().saveSidePreference(1);
        app().saveRimshotEnabled(true);
        app().scoreDrumLesson(pack(), 0, 85.5f);
    });
    launchToSplash();
    EXPECT_EQ(app().getSelectedKit(), kit(kOtherKit));
    EXPECT_EQ(app().getSelectedTrack(), db().getTrack(kOtherTrack));
    EXPECT_EQ(app().getSelectedSkin(), "ocean");
    EXPECT_EQ(app().getVolumeMusic(), 0.9f);
    EXPECT_EQ(app().getSidePreference(), 1);
    EXPECT_TRUE(app().isRimshotEnabled());
    EXPECT_EQ(app().getDrumLessonScore(pack(), 0), 85.5f);
    // Drum volumes belong to their kit.
    EXPECT_FLOAT_EQ(app().getVolumeDrum("pad3", kit(kDefaultKit), true), 30);
    // Here nullptr means the other kit, which the restart brought back as the selected one. It has
    // no volume of its own for pad3 and reads 1, while the 0.6 saved for the default kit reads as
    // 30 when the last argument is true.
    EXPECT_EQ(app().getVolumeDrum("pad3", nullptr, false), 1);
    // Stores of earlier releases use these keys.
    EXPECT_TRUE(BVUserData::shared()->hasKey("drum_volume_dP9aclVGZoCOWFFeuGhk_pad3"));
    EXPECT_TRUE(BVUserData::shared()->hasKey("LESSONS_course-first-beats_0"));
}

TEST_F(SettingsTest, TheBestScoreStaysAndBeatingItIsAnnounced) {
    launch();
    int announced = 0;
    // Declared after the counter, and so destroyed before it, because the listener keeps a
    // reference to the counter.
    TokenHolder events;
    events.listen<tbx::Event::LessonCompleted>([&](const auto&) { ++announced; });

    app().unlockDrumLesson(pack(), 0);
    // Lesson 1 was not unlocked here, and its score of 90 is expected to pass unannounced.
    app().scoreDrumLesson(pack(), 1, 90);
    EXPECT_EQ(announced, 0);
    // Two of these five are announced: 65 as the first score and 80 for beating it. The equal 80,
    // the lower 75 and the NaN, which compares false with any number, must neither count nor
    // replace the 80.
    for (const float score : {65.0f, 80.0f, 80.0f, 75.0f, std::nanf("")})
        app().scoreDrumLesson(pack(), 0, score);
    // Unlocking a lesson that already has a score must leave that score alone and announce
    // nothing.
    app().unlockDrumLesson(pack(), 0);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(app().getDrumLessonScore(pack(), 0), 80);
}

TEST_F(SettingsTest, CompletedLessonsAreCountedUpToTheFirstLockedOne) {
    launch();
    pack()->setNumberOfClasses(4);
    // The scores 70.0 and 69.9 sit on either side of the pass mark. Lesson 3 lies behind a gap at
    // lesson 2, and index 4 is past the end of a course of four, so their 100s must not raise the
    // count of 1.
    for (const auto& [index, score] : {std::pair{0, 70.0f}, {1, 69.9f}, {3, 100.0f}, {4, 100.0f}}) {
        app().scoreDrumLesson(pack(), index, score);
    }
    EXPECT_EQ(app().getNumberOfLessonsCompleted(pack()), 1);
    // The count rises to 2 by unlocking alone, with no score for lesson 2.
    app().unlockDrumLesson(pack(), 2);
    EXPECT_EQ(app().getNumberOfLessonsCompleted(pack()), 2);
}

class MigrationTest : public ShellTest {
protected:
    /// A device that has been in use, whose next start is the first of a new version.
    void SetUp() override {
        inEarlierRun([&] {
            launchToSplash();
            writeFile(paths().getPadsFilePath(kit(kOtherKit)), "{}");
            writeFile(paths().getTrackPath(db().getTrack(kOtherTrack)), "audio");
            writeFile(paths().getLessonTrackPath(pack(), 0, false), "audio");
            writeFile(paths().getLessonPreviewPath(pack()), "audio");
            for (const char* file : {"skins/SkinOcean.fui", "skins/SkinOcean_atlas0.png",
                                     "Recordings/take.flac", "Recordings/take.json"}) {
                writeFile(writablePath(file), "content");
            }
            // The flag is set on the object in memory, so the database has to be saved after it
            // for the next process to see it.
            kit(kOtherKit)->setIsNew(true);
            app().saveDatabase();
            app().saveSelectedKit(kit(kOtherKit));
            app().saveSelectedTrack(db().getTrack(kOtherTrack));
            app().saveSelectedSkin("ocean");
            // Differs from the default of 0.4, so that a test can tell a kept volume from a reset
            // one.
            app().saveMusicVolume(1);
            app().scoreDrumLesson(pack(), 0, 80);
            pretendNextStartIsAnUpdate();
        });
    }

    static std::string marker(int version) { return "versioncode_id_" + std::to_string(version); }
    static void pretendNextStartIsAnUpdate() {
        // Without its marker the current version counts as not yet started. The removal is saved
        // at once because the callers run in a process that leaves through _exit, where no
        // destructor could write it later.
        BVUserData::shared()->remove(marker(BVPlatform::getVersionCode()));
        BVUserData::shared()->save();
    }

    // The macros are pasted into the JSON array as they are, so they bring their own quotes and
    // commas: R"("clearFetch", "clearRecordings")" becomes a list of two names.
    void launchWithMacros(const std::string& macros, int version = 35) {
        setAsset("config/version_macro.json",
                 R"({"androidVersion": )" + std::to_string(version) + R"(, "macros": [)" + macros + "]}");
        launch();
    }
};

TEST_F(MigrationTest, DownloadsAreRemovedAndTheDefaultsSelected) {
    // The unknown name stands in the middle on purpose: it has to be journalled, and the two
    // macros behind it still have to run.
    launchWithMacros(R"("clearKits", "clearSkins", "noSuchMacro", "clearTracks", "clearClasses")");
    EXPECT_FALSE(kit(kOtherKit)->isDownloaded());
    EXPECT_FALSE(exists(paths().getPadsFilePath(kit(kOtherKit))));
    EXPECT_EQ(app().getPads(app().getSelectedKit()).size(), 15u);

    const tbx::Track* track = db().getTrack(kOtherTrack);
    // Passes when each of the three is false; a single leftover fails it.
    EXPECT_FALSE(track->isDownloaded() || track->getSound() || exists(paths().getTrackPath(track)));
    EXPECT_EQ(app().getSelectedTrackId(), kDefaultTrack);

    EXPECT_FALSE(pack()->isDownloaded() || pack()->getPreview() ||
                 exists(paths().getLessonPreviewPath(pack())));
    EXPECT_TRUE(files().listFiles(writablePath("skins")).empty());
    EXPECT_EQ(app().getSelectedSkin(), app().defaultSkinId());
    EXPECT_TRUE(journal().mentions("Deleted 2 kits"));
    EXPECT_TRUE(journal().mentions("noSuchMacro"));

    // None of the macros above concerns settings, scores or recordings, so what SetUp stored must
    // still be there.
    EXPECT_EQ(app().getVolumeMusic(), 1);
    EXPECT_EQ(app().getDrumLessonScore(pack(), 0), 80);
    EXPECT_TRUE(exists(writablePath("Recordings/take.flac")));
}

TEST_F(MigrationTest, ClearingTheCatalogResetsSettingsButKeepsScoresAndKits) {
    launchWithMacros(R"("clearFetch", "clearRecordings")");
    EXPECT_FALSE(kit(kOtherKit)->isNew());
    EXPECT_EQ(app().getVolumeMusic(), 0.4f);
    EXPECT_EQ(app().getSelectedTrackId(), kDefaultTrack);
    EXPECT_TRUE(files().listFiles(writablePath("Recordings")).empty());

    // The selected kit outlives the reset that sends the volume and the selected track back to
    // their defaults.
    EXPECT_EQ(app().getSelectedKit(), kit(kOtherKit));
    EXPECT_TRUE(kit(kOtherKit)->isDownloaded());
    EXPECT_EQ(app().getDrumLessonScore(pack(), 0), 80);
}

TEST_F(MigrationTest, AFilesMacrosRunOnceEvenAcrossUpdates) {
    inEarlierRun([&] {
        launchWithMacros(R"("clearUserData")");
        EXPECT_EQ(app().getVolumeMusic(), 0.4f);
        app().saveMusicVolume(0.7f);
        // Makes the next start look like another update while the file keeps its version. If the
        // macro ran again there, the 0.7 would fall back to 0.4.
        pretendNextStartIsAnUpdate();
    });
    launchWithMacros(R"("clearUserData")");
    EXPECT_EQ(app().getVolumeMusic(), 0.7f);
    EXPECT_TRUE(journal().mentions("Macro was already executed."));
}

TEST_F(MigrationTest, NothingRunsWithoutAFileOrForALaterVersion) {
    // Third process in the chain: SetUp's run, this one without a macro file, then the launch
    // below, all on one data folder.
    inEarlierRun([&] {
        hideAsset("config/version_macro.json");
        launch();
        pretendNextStartIsAnUpdate();
    });
    constexpr int kLaterVersion = 1000000;
    launchWithMacros(R"("clearUserData")", kLaterVersion);
    EXPECT_EQ(app().getVolumeMusic(), 1);
    // The later version must stay unmarked, while the marker of the running version is set again
    // by this start.
    EXPECT_FALSE(BVUserData::shared()->hasKey(marker(kLaterVersion)));
    EXPECT_TRUE(BVUserData::shared()->getBool(marker(BVPlatform::getVersionCode())));
}

}  // namespace
