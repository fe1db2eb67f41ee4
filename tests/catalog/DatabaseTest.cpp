/*
 * Checks how catalogs are merged into the database and saved, and how names and ids become paths,
 * addresses and the files of a kit. The first group merges JSON catalogs one after another and
 * looks at flags, order and the identity of records. The second builds records by hand, asks the
 * path resolver or a controller about them, and reads the results back from disk. Throughout, a
 * refused name gives an empty string and an unknown id gives null, so callers have to check for
 * both.
 */
#include <juce_core/juce_core.h>

#include "Database/TBXDBKitsController.h"
#include "Database/TBXDBPadsController.h"
#include "Manager/TBXPlayAlongManager.h"
#include "Parsers/TBXClassesParser.h"
#include "catalog/CatalogTest.h"

using tbx::DrumClass;

namespace {

using DatabaseTest = CatalogTest;

// Puts the same records under all five keys, so that one id exists in every table and one merge
// tests them all. The comma after the last list is legal because the timestamp follows it.
std::string catalogOf(const std::string& records) {
    std::string text = "{";
    for (const std::string key : {"kits", "skins", "classes", "categories", "tracks"})
        text += '"' + key + "\":[" + records + "],";
    return text + R"("timestamp": 5})";
}

// The first merge after a start sets the baseline, and ids that appear in later merges are new.
// resetInitialize makes the next merge a first one again, so "reloaded" is not new, while "new"
// keeps its flag. Tracks do not take part and stay false throughout.
TEST_F(DatabaseTest, OnlyWhatArrivesAfterTheStartIsNew) {
    merge(catalogOf(R"({"id": "old"})"));
    merge(catalogOf(R"({"id": "old"}, {"id": "new"})"));
    db->resetInitialize();
    merge(catalogOf(R"({"id": "reloaded"})"));

    for (const std::string id : {"old", "new", "reloaded"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(kit(id)->isNew(), id == "new");
        EXPECT_EQ(db->getSkin(id)->isNew(), id == "new");
        EXPECT_EQ(db->getDrumLessons(id)->isNew(), id == "new");
        EXPECT_EQ(db->getCategory(id)->isNew(), id == "new");
        EXPECT_FALSE(db->getTrack(id)->isNew());
    }
}

TEST_F(DatabaseTest, AMergeUpdatesRecordsInPlaceAndKeepsWhatTheDeviceKnows) {
    merge(catalogOf(
        R"({"id": "a", "name": "Old", "thumbnailUrl": "old", "previewUrl": "old", "isNew": true})"));
    // These pointers are taken before the second merge and read after it, so the checks hold only
    // if the merge changes the stored objects rather than replacing them.
    tbx::PadsKit* const storedKit = kit("a");
    tbx::Skin* const skin = db->getSkin("a");
    DrumClass* const pack = db->getDrumLessons("a");
    tbx::Track* const track = db->getTrack("a");
    storedKit->setIsDownloaded(true);
    skin->setIsDownloaded(true);
    pack->setIsDownloaded(true);
    track->setIsDownloaded(true);

    merge(catalogOf(
        R"({"id": "a", "name": "New", "thumbnailUrl": "new", "previewUrl": "new", "packageUrl": "new",
                        "audioUrl": "new", "skinId": "a", "trackId": "a", "bpm": 90})"));
    step();

    for (const std::string& name : {storedKit->getName(), skin->getName(), pack->getName(), track->getName(),
                                    db->getCategory("a")->getName()}) {
        EXPECT_EQ(name, "New");
    }
    EXPECT_TRUE(storedKit->isDownloaded() && skin->isDownloaded() && pack->isDownloaded() &&
                track->isDownloaded());
    // The second catalog does not mention isNew, so the flag from the first one has to survive,
    // like the download flags set by hand.
    EXPECT_TRUE(storedKit->isNew() && skin->isNew() && pack->isNew());
    // The kit finds its skin and track through the skinId and trackId that arrived with the second
    // merge.
    EXPECT_EQ(db->getSkin(storedKit), skin);
    EXPECT_EQ(db->getTrack(storedKit), track);
    // Not every address follows the catalog: the kit keeps its first thumbnail and the pack its
    // first preview, while the pack's thumbnail, the skin's package and the track's audio are
    // replaced.
    EXPECT_EQ(storedKit->getThumbnailUrl(), "old");
    EXPECT_EQ(pack->getPreviewUrl(), "old");
    EXPECT_EQ(pack->getThumbnailUrl(), "new");
    EXPECT_EQ(pack->getBpm(), 90);
    EXPECT_EQ(skin->getPackageUrl(), "new");
    EXPECT_EQ(track->getAudioUrl(), "new");
}

TEST_F(DatabaseTest, AChangedStampRaisesItsUpdateBitForGood) {
    // Each row is merged on top of the one before. The first sight of a pack raises nothing.
    // Lessons going from 1 to 2 raise LESSONS, the package going from 1 to 2 adds its own bit,
    // which makes BOTH, and repeating the same stamps does not lower them.
    const std::tuple<std::string, std::string, uint32_t> steps[] = {{"1", "1", DrumClass::NONE},
                                                                    {"1", "1", DrumClass::NONE},
                                                                    {"2", "1", DrumClass::LESSONS},
                                                                    {"2", "2", DrumClass::BOTH},
                                                                    {"2", "2", DrumClass::BOTH}};
    for (const auto& [lessons, package, update] : steps) {
        merge(catalogOf(R"({"id": "p", "lessonsUpdatedAt": ")" + lessons + R"(", "packageUpdatedAt": ")" +
                        package + "\"}"));
        EXPECT_EQ(db->getDrumLessons("p")->getUpdate(), update);
    }
}

TEST_F(DatabaseTest, DeliveredLessonsOutlastACatalogThatOnlyCountsThem) {
    const std::string announced = R"({"id": "p", "numberOfClasses": 8})";
    merge(catalogOf(announced));
    DrumClass* pack = db->getDrumLessons("p");
    // Three lessons are delivered although eight were announced. The two counts are kept apart, so
    // merging the announcement again changes neither of them.
    ASSERT_TRUE(tbx::ClassesParser().parseLessons(pack, json("[{}, {}, {}]")));
    merge(catalogOf(announced));
    EXPECT_EQ(pack->getNumberOfClasses(), 3);
    EXPECT_EQ(pack->getAnnouncedNumberOfClasses(), 8);

    merge(catalogOf(R"({"id": "p", "numberOfClasses": 8, "classes": [{}]})"));
    EXPECT_EQ(pack->getNumberOfClasses(), 1) << "lessons that a catalog carries replace them";
}

// The pack is passed in as its own source. A merge that cleared the target's lessons before
// copying would lose them here, since both are the same object.
TEST_F(DatabaseTest, APackCanBeMergedIntoItselfAndIntoBothTables) {
    merge(catalogOf(R"({"id": "p", "name": "Basics", "classes": [{"steps": [{"pad": 3}]}]})"));
    DrumClass* pack = db->getDrumLessons("p");
    for (int round = 0; round < 2; ++round) {
        db->addOrUpdateLessons(pack);
        db->addOrUpdateFirstOpenLesson(pack);
    }
    // Clearing empties the catalog's tables but not the one for first open lessons, so the pack
    // must still be there, complete, after a step.
    db->clear();
    step();

    ASSERT_EQ(db->getFirstOpenLessons(), std::vector{pack});
    EXPECT_EQ(pack->getName(), "Basics");
    EXPECT_EQ(pack->getClasses().at(0).steps.at(0).pad, 3);
    EXPECT_EQ(pack->getUpdate(), DrumClass::NONE);
    // First open lessons are not written to the database file, so the name must not turn up in it.
    app->saveDatabase();
    EXPECT_EQ(readFile(paths->getDBPath()).find("Basics"), std::string::npos);
}

TEST_F(DatabaseTest, ADeletedKitLeavesTheListsAndTheFileButStaysReachable) {
    // A kit that is already deleted when it first arrives is not stored at all. Kit "a" is stored
    // and downloaded first, and is marked as deleted by the next merge.
    merge(R"({"kits": [{"id": "a", "name": "Gone"}, {"id": "b"}, {"id": "never", "isDeleted": true}]})");
    kit("a")->setIsDownloaded(true);
    merge(R"({"kits": [{"id": "a", "name": "Gone", "isDeleted": true}]})");
    app->saveDatabase();

    EXPECT_EQ(kit("never"), nullptr);
    EXPECT_EQ(idsOf(db->getKits()), "b");
    EXPECT_EQ(idsOf(db->filter("")), "b");
    // An empty search leaves the deleted kit out, but a search for part of its name still finds
    // it, whatever the case of the letters. The list of downloaded kits shows it even for an empty
    // search.
    EXPECT_EQ(idsOf(db->filter("GON")), "a");
    EXPECT_EQ(idsOf(db->filterDownloaded("")), "a");
    EXPECT_EQ(idsOf(db->filterDownloaded("other")), "");
    EXPECT_EQ(readFile(paths->getDBPath()).find("Gone"), std::string::npos);
}

TEST_F(DatabaseTest, ListsComeInDisplayOrderAndUnknownIdsGiveNull) {
    // The orders 3, -1 and 2 put the records as b, c, a, which is neither the order of arrival nor
    // that of the ids.
    merge(catalogOf(R"({"id": "a", "order": 3, "categoryId": "x", "skinId": "lost"},
                       {"id": "b", "order": -1}, {"id": "c", "order": 2, "categoryId": "x"})"));
    db->getTrack("c")->setIsDownloaded(true);
    db->getTrack("a")->setIsDownloaded(true);
    step();
    db->deleteSkin(db->getSkin("c"));

    EXPECT_EQ(idsOf(db->getSkins()), "b a");
    EXPECT_EQ(idsOf(db->getLessons()), "b c a");
    EXPECT_EQ(idsOf(db->getCategories()), "b c a");
    EXPECT_EQ(idsOf(db->getTracks()), "b c a");
    EXPECT_EQ(idsOf(db->getTracks("x")), "c a");
    // Display order would put c before a, and c was also marked first, so this list follows an
    // order of its own.
    EXPECT_EQ(idsOf(db->getDownloadedTracks()), "a c");

    // Kit "a" names a skin that does not exist, and names no track. Both lookups give null.
    EXPECT_EQ(db->getSkin(kit("a")), nullptr);
    EXPECT_EQ(db->getTrack(kit("a")), nullptr);
    EXPECT_EQ(db->getDrumLessons("lost"), nullptr);
    EXPECT_EQ(db->getCategory("lost"), nullptr);
}

TEST_F(DatabaseTest, AFailedSaveKeepsThePreviousFile) {
    merge(catalogOf(R"({"id": "a"})"));
    app->saveDatabase();
    const std::string previous = readFile(paths->getDBPath());
    merge(catalogOf(R"({"id": "b"})"));

    // Fails the first file operation of a save, then the second, and so on. Once the number
    // exceeds the operations that a save makes, nothing fails and the loop ends, so each step of
    // the save has been tried as the point of failure.
    for (int operation = 1;; ++operation) {
        failFileOperation(operation);
        app->saveDatabase();
        if (!fileOperationFailed()) break;
        const std::string stored = readFile(paths->getDBPath());
        // A failure may come before or after the new file takes the old one's place, so either
        // content is accepted, but nothing in between: the old text exactly, or JSON with both
        // kits.
        EXPECT_TRUE(stored == previous || json(stored)["kits"].Size() == 2) << operation;
    }
    EXPECT_EQ(json(readFile(paths->getDBPath()))["kits"].Size(), 2u);
}

/// Paths, and the files of a kit.
class KitFilesTest : public CatalogTest {
protected:
    static tbx::PadsKit* kitNamed(const std::string& name, const std::string& id = "id") {
        auto* kit = engine::create<tbx::PadsKit>();
        kit->setName(name);
        kit->setId(id);
        return kit;
    }

    static DrumClass* packNamed(const std::string& name, const std::string& id) {
        DrumClass* pack = DrumClass::create();
        pack->setName(name);
        pack->setId(id);
        return pack;
    }

    static tbx::Track* trackWithId(const std::string& id) {
        tbx::Track* track = tbx::Track::create();
        track->setId(id);
        return track;
    }

    // Writes each pad as name, type, color and group, so a pad with nothing but a group of 1 reads
    // "Hi Hat,,,1;". Missing texts show as empty and a missing group as 0.
    static std::string describe(const engine::Vector<tbx::Pad>& pads) {
        std::string text;
        for (const tbx::Pad* pad : pads) {
            text += pad->getName() + "," + pad->getType() + "," + pad->getColorName() + "," +
                    std::to_string(pad->getGroup()) + ";";
        }
        return text;
    }
};

TEST_F(KitFilesTest, HarmlessNamesKeepTheirPaths) {
    const DrumClass* pack = packNamed("Basics", "7");
    // Dots and apostrophes inside a name are kept in the kit's folder, but the file in db drops
    // the apostrophe. The last argument of getLessonTrackPath chooses between classes, filed by
    // id, and fo, filed by name.
    const std::pair<std::string, std::string> written[] = {
        {paths->getPadsFilePath(kitNamed("Rock'n Roll")), "audio/Rock'n Roll/Sounds/config.json"},
        {paths->getKitPath(kitNamed("AC.DC... ..Live")), "audio/AC.DC... ..Live/Sounds/"},
        {paths->getJsonPathRepositionedKit(kitNamed("Rock'n Roll")), "db/Rockn Roll.json"},
        {paths->getLessonPreviewPath(pack), "classes/7/preview.ogg"},
        {paths->getLessonTrackPath(pack, 2, false), "classes/7/class_2.ogg"},
        {paths->getLessonTrackPath(pack, 0, true), "fo/Basics/class_0.ogg"},
        {paths->getTrackPath(trackWithId("42")), "Tracks/42/audio.ogg"},
        {paths->getRecordingJsonPath("Wait.."), "Recordings/Wait...json"},
        {paths->getTempRecordFilePath(), "TempFiles/recordTemp.flac"},
    };
    for (const auto& [path, expected] : written) EXPECT_EQ(path, writablePath(expected));
    EXPECT_TRUE(files().isDirectoryExist(writablePath("TempFiles")));
    // These two are relative paths, not under the writable folder, and the package's name is in
    // capitals while the picture's is not.
    EXPECT_EQ(paths->getInitialFirstOpenLessonPackPath(pack), "initial/fo/BASICS.zip");
    EXPECT_EQ(paths->getFirstOpenThumbnail(pack), "initial/fo/Basics.png");
    // Calls the base class's version, whose query differs from the one that the app's own fetch
    // sends.
    EXPECT_EQ(paths->BVPathResolver::getFetchUrlPath(5, 1), "/api/fetch?version=1&timestamp=5");
}

TEST_F(KitFilesTest, NoNameLeadsOutOfItsFolder) {
    // The length is given for the last name because a string built from the literal alone would
    // end at its zero character.
    for (const std::string& name : {std::string("../x"), std::string("a/../../x"), std::string("a\0b", 3)}) {
        const DrumClass* pack = packNamed(name, name);
        for (const std::string& path :
             {paths->getKitPath(kitNamed(name)), paths->getPadsFilePath(kitNamed(name)),
              paths->getJsonPathRepositionedKit(kitNamed(name)), paths->getLessonPreviewPath(pack),
              paths->getLessonTrackPath(pack, 0, false), paths->getLessonTrackPath(pack, 0, true),
              paths->getFirstOpenThumbnail(pack), paths->getTrackPath(trackWithId(name)),
              paths->getRecordingFilePath(name, ".flac"), paths->getDownloadUrl(pack)}) {
            EXPECT_EQ(path, "") << name;
        }
    }
    // The name is harmless until its apostrophe is dropped: ".'./x" then becomes "../x". The check
    // therefore has to look at the name after the removal.
    EXPECT_EQ(paths->getJsonPathRepositionedKit(kitNamed(".'./x")), "");
    // Here neither part climbs by itself, but "." and "./x" join to "../x", so the joined text has
    // to be checked.
    EXPECT_EQ(paths->getRecordingFilePath(".", "./x"), "");
    EXPECT_TRUE(journal().mentions("Refused an unsafe name"));
}

TEST_F(KitFilesTest, AnEmptyOrDotNameIsNoFolderOfItsOwn) {
    // Each would stand for the folder of all kits, courses or tracks, and a package would unpack over them.
    for (const std::string name : {"", ".", "./", "/", "./."}) {
        const DrumClass* pack = packNamed(name, name);
        for (const std::string& path :
             {paths->getKitPath(kitNamed(name)), paths->getPadsFilePath(kitNamed(name)),
              paths->getDrumClassesPath(pack), paths->getLessonPreviewPath(pack),
              paths->getLessonTrackPath(pack, 0, false), paths->getFirstOpenLessonPath(pack),
              paths->getTrackPath(trackWithId(name)), paths->getDownloadUrl(pack),
              paths->getDownloadUrl(kitNamed("Rock", name))}) {
            EXPECT_EQ(path, "") << '"' << name << '"';
        }
    }
    // A leading dot alone is no reason to refuse: ".7" is an ordinary folder name.
    EXPECT_EQ(paths->getDrumClassesPath(packNamed("Basics", ".7")), writablePath("classes/.7/"));
}

TEST_F(KitFilesTest, AnIdIsOneSegmentOfItsAddress) {
    const std::string service = kService;
    EXPECT_EQ(paths->getDownloadUrl(kitNamed("", "kit-1_a")), service + "/public/kits/kit-1_a/Sounds.zip");
    // The percent sign is escaped too, so "%2e" becomes "%252e" and a server that decodes once
    // sees the original text, not a dot. The é becomes its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(paths->getLessonInfoUrl("a?c#%2e é"), service + "/api/classes/a%3Fc%23%252e%20%C3%A9/lessons");
    EXPECT_EQ(paths->getLessonInfoUrl("."), "");
    EXPECT_EQ(paths->getLessonInfoUrl("a/b"), "") << "some servers decode the slash";
}

TEST_F(KitFilesTest, AnIdOrANameThatIsNoPlainSegmentFormsNoPath) {
    // "a/." and "a" would share a folder, "a/b" would lie inside it, and none of the rest can be a file.
    const std::string tooLong(256, 'x');
    // The over-long name has 256 characters, one more than the 255 accepted further down.
    for (const std::string name :
         {"a/.", "./a", "a//", "a/b", "a\\b", "..", "a\tb", "a\x7f", tooLong.c_str()}) {
        const DrumClass* pack = packNamed(name, name);
        for (const std::string& path :
             {paths->getKitPath(kitNamed(name)), paths->getJsonPathRepositionedKit(kitNamed(name)),
              paths->getDrumClassesPath(pack), paths->getLessonTrackPath(pack, 0, false),
              paths->getFirstOpenLessonPath(pack), paths->getTrackPath(trackWithId(name)),
              paths->getDownloadUrl(pack), paths->getDownloadUrl(kitNamed("Rock", name))}) {
            EXPECT_EQ(path, "") << '"' << name << '"';
        }
        // isMisnamed gives the same verdict without forming a path, for kits, packs and tracks
        // alike.
        EXPECT_TRUE(tbx::PathResolver::isMisnamed(kitNamed(name)) && tbx::PathResolver::isMisnamed(pack) &&
                    tbx::PathResolver::isMisnamed(trackWithId(name)));
    }
    EXPECT_TRUE(journal().mentions("it is too long for a file name"));

    // The limit holds for the whole name of the file, its ending included.
    const std::string longest(255, 'x');
    // With ".json" these 250 characters make exactly 255. The apostrophe added below is dropped
    // from the file's name and so does not count.
    const std::string withRoomForTheEnding(250, 'x');
    EXPECT_EQ(paths->getDrumClassesPath(packNamed("", longest)), writablePath("classes/" + longest + "/"));
    EXPECT_EQ(paths->getTrackPath(trackWithId(longest)), writablePath("Tracks/" + longest + "/audio.ogg"));
    EXPECT_EQ(paths->getKitPath(kitNamed(longest)), writablePath("audio/" + longest + "/Sounds/"));
    // A name of 255 characters fits as a folder, but with ".json" it comes to 260. Since one of
    // its files cannot be named, the kit counts as misnamed although its folder has a path.
    EXPECT_EQ(paths->getJsonPathRepositionedKit(kitNamed(longest)), "");
    EXPECT_TRUE(tbx::PathResolver::isMisnamed(kitNamed(longest)));
    EXPECT_EQ(paths->getJsonPathRepositionedKit(kitNamed(withRoomForTheEnding + "'")),
              writablePath("db/" + withRoomForTheEnding + ".json"));
    EXPECT_FALSE(tbx::PathResolver::isMisnamed(kitNamed(withRoomForTheEnding + "'")));
    EXPECT_FALSE(tbx::PathResolver::isMisnamed(kitNamed(""))) << "it names nothing, and forms no path";
}

TEST_F(KitFilesTest, ListsOnlyTheRecordsOfRecordings) {
    EXPECT_TRUE(paths->getRecordingsPath().empty());
    // The audio file is left out and the ending is matched in either case.
    for (const std::string name : {"a.flac", "a.json", "b.JSON"})
        writeFile(writablePath("Recordings/" + name), "x");
    EXPECT_EQ(paths->getRecordingsPath(),
              (std::vector{writablePath("Recordings/a.json"), writablePath("Recordings/b.JSON")}));
}

TEST_F(KitFilesTest, PadsComeInFileOrderAndKeepTheOrderThatTheUserGives) {
    const tbx::PadsKit* kit = kitNamed("Rock'n Roll");
    const tbx::DBPadsController controller;
    // The number under "version" is no pad, but a null is one, with default values. File names
    // lose their spaces, so ". ./. ./secret" would become "../../secret" and is refused, as is the
    // name with a zero character.
    writeFile(paths->getPadsFilePath(kit),
              R"({"Snare": {"type": "snare", "color": "pink", "group": -1}, "version": 2,
        "Hi Hat": {"group": 1}, ". ./. ./secret": {}, "a\u0000b": {}, "Kick": null})");

    const auto pads = controller.findDefaultPads(kit);
    ASSERT_EQ(describe(pads), "Snare,snare,pink,-1;Hi Hat,,,1;Kick,,,0;");
    EXPECT_EQ(pads[1]->getFilePath(), writablePath("audio/Rock'n Roll/Sounds/hihat.ogg"));

    // The indexes refer to the order in the file, so this stores Kick, Snare, Hi Hat. The result
    // is read back through findRepositionedPads, apart from the default order.
    EXPECT_TRUE(controller.save(kit, {pads[2], pads[0], pads[1]}));
    EXPECT_EQ(describe(controller.findRepositionedPads(kit)), "Kick,,,0;Snare,snare,pink,-1;Hi Hat,,,1;");

    // The last text holds a whole pad but lacks the closing brace, and still gives no pads: a
    // broken file yields nothing rather than a part.
    for (const char* broken : {"", "[{}]", R"({"Kick": {})"}) {
        writeFile(paths->getPadsFilePath(kit), broken);
        EXPECT_TRUE(controller.findDefaultPads(kit).empty()) << broken;
    }
}

TEST_F(KitFilesTest, AnOrderOfPadsThatCannotBeStoredIsReported) {
    const tbx::DBPadsController controller;
    tbx::Pad* pad = tbx::Pad::create();
    pad->setName("Kick");
    // 251 characters and ".json" make 256, one over the limit.
    EXPECT_FALSE(controller.save(kitNamed(std::string(251, 'x')), {pad})) << "its file's name is too long";
    // Applies to a single write, so the same save succeeds when it is tried again below.
    failNextWrite();
    EXPECT_FALSE(controller.save(kitNamed("Rock"), {pad}));
    EXPECT_TRUE(journal().mentions("Could not keep the order of the pads of the kit Rock"));
    EXPECT_TRUE(controller.save(kitNamed("Rock"), {pad}));
}

TEST_F(KitFilesTest, TheListOfDownloadedKitsAppendsAndRewritesInPlace) {
    const tbx::DBKitsController controller;
    EXPECT_EQ(controller.findKitDownloadedById("b"), nullptr);
    controller.saveKitDownloaded(kitNamed("Old", "b"));
    controller.saveKitDownloaded(kitNamed("Other", "a"));
    // The update replaces the record with the same id where it stands: "b" stays ahead of "a" and
    // gets the new name.
    controller.updateKitDownloaded(kitNamed("New", "b"));

    ASSERT_EQ(idsOf(controller.findAllDownloadedKis()), "b a");
    EXPECT_EQ(controller.findKitDownloadedById("b")->getName(), "New");
}

TEST_F(KitFilesTest, PlayAlongFilesComeNewestKitFirst) {
    merge(
        R"({"kits": [{"id": "1", "name": "Early"}, {"id": "2", "name": "Late"}, {"id": "3", "name": "Silent"}]})");
    for (BVKit* kit : db->getKits()) kit->setIsDownloaded(true);
    const auto createdAt = [&](const char* id) {
        return juce::File(paths->getKitPath(kit(id))).getCreationTime();
    };
    writeFile(paths->getKitPath(kit("1")) + "Early.ogg", "x");
    // Folder times count whole seconds.
    ASSERT_TRUE(waitFor([&] {
        // Removing the folder and writing it again gives it a new creation time. This is repeated
        // until that time is later than the one of kit 1, since two folders made within the same
        // second would tie.
        files().removeDirectory(paths->getKitPath(kit("2")));
        writeFile(paths->getKitPath(kit("2")) + "Late.ogg", "x");
        return createdAt("2") > createdAt("1");
    }));

    // Kit 3 is marked as downloaded but no file is written for it, and it comes last.
    EXPECT_EQ(idsOf(db->getDownloadedKits()), "2 1 3");
    // A kit's play-along file bears the kit's own name, as Early.ogg in the folder of Early. Kit 3
    // has none and is skipped, which leaves two.
    const auto sounds = tbx::PlayAlongManager::getPlayAlongTracks();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->getName(), "Late");
    EXPECT_EQ(sounds[1]->getFilePath(), writablePath("audio/Early/Sounds/Early.ogg"));
}

}  // namespace
