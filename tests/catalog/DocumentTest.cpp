/*
 * Feeds JSON catalogs to the parsers and checks what the database then holds, what is written back
 * and what the journal notes. The first part goes through the app's own database and its saved
 * file. The second uses a separate BVDBManager with a parser told its key names by params. A merge
 * adds to what earlier merges left, so the order of merge, save and query within a test matters.
 */
#include "Parsers/TBXRecordingParser.h"
#include "brenlib/Misc/BVString.h"
#include "catalog/CatalogTest.h"

namespace {

using DocumentTest = CatalogTest;

/// Every member of every record, as the app writes them.
const std::string kStoredCatalog =
    R"({"kits":[{"id":"k","name":"Rock'n Roll","color":"300;34;56","isNew":true,"suggestions":["Ann","Bob Ray"],)"
    R"("trackId":"t","skinId":"s","playlistUrl":"http://v","thumbnailUrl":"http://k.png","isDeleted":false}],)"
    R"("":[],"":[],"":[],"timestamp":1700000000123,)"
    R"("skins":[{"id":"s","name":"Oak","thumbUrl":"http://s.png","packageUrl":"http://s.zip","order":2,"isNew":true}],)"
    R"("classes":[{"id":"p","name":"Basics","thumbnailUrl":"http://p.png","previewUrl":"http://p.ogg","order":3,)"
    R"("bpm":120.0,"numberOfClasses":4,"isNew":true,"kitId":"k","lessonsUpdatedAt":"a","packageUpdatedAt":"b",)"
    R"("update":"package","difficulty":"expert",)"
    R"("classes":[{"steps":[{"pad":7,"time":2.25}],"duration":8.5,"isDynamic":true}]}],)"
    R"("categories":[{"id":"c","name":"Funk","color":"#ff8000","order":5,"isNew":true}],)"
    R"("tracks":[{"id":"t","name":"Road","author":"Zoë","color":"red","bpm":92.5,"categoryId":"c",)"
    R"("audioUrl":"http://t.ogg","order":6}]})";

// The comparison covers the whole string, so a changed member order, 120.0 written as 120 or an
// escaped ë fails here. The queries that follow show that reading a value does not depend on
// altering the stored text.
TEST_F(DocumentTest, AStoredCatalogIsWrittenBackByteForByte) {
    merge(kStoredCatalog);
    app->saveDatabase();
    EXPECT_EQ(readFile(writablePath("db/tbx_kit_list.db")), kStoredCatalog);

    // Colour parts wrap at 256: 300 - 256 gives 44, while the saved file still holds 300;34;56.
    EXPECT_EQ(kit("k")->getColor(), (engine::Color{44, 34, 56}));
    EXPECT_EQ(kit("k")->getSuggestion(), "Ann, Bob Ray");
    // The hexadecimal form is read in pairs: ff is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(db->getCategory("c")->getCocosColor(), (engine::Color{255, 128, 0}));
    EXPECT_EQ(db->getDrumLessons("p")->getPresentationName(), "Basics (expert)");
    // "package" sets one of two independent needs, so the lesson need has to stay off.
    EXPECT_TRUE(db->getDrumLessons("p")->needsPackageUpdate());
    EXPECT_FALSE(db->getDrumLessons("p")->needsLessonUpdate());
}

// Junk is treated differently by depth. In the kits list 7, null and [] give no record, but the 3
// among the steps still gives a step with pad 0 and time 0.0, and a lesson whose steps are null
// stays as an empty lesson.
TEST_F(DocumentTest, WrongKindsGiveDefaultsAndJunkGivesNoRecord) {
    merge(R"({"timestamp": "soon", "skins": null, "categories": {"id": "c"},
        "kits": [7, null, [], {"id": "k", "name": 5, "color": "1;2", "suggestions": "x", "isDeleted": "yes"}],
        "classes": [{"id": "p", "bpm": "fast", "update": "LESSONS", "difficulty": "hard",
                     "classes": [{"duration": 4, "steps": [{"time": 1}, 3]}, {"steps": null}]}]})");
    app->saveDatabase();

    // The suggestions text "x" comes back as a list of one empty string, not as an empty list.
    // "LESSONS" is not matched in capitals and falls back to "none", and the unknown "hard"
    // becomes "beginner".
    EXPECT_EQ(
        readFile(paths->getDBPath()),
        R"({"kits":[{"id":"k","name":"","color":"1;2","isNew":false,"suggestions":[""],"trackId":"",)"
        R"("skinId":"","playlistUrl":"","thumbnailUrl":"","isDeleted":false}],"":[],"":[],"":[],"timestamp":0,)"
        R"("skins":[],"classes":[{"id":"p","name":"","thumbnailUrl":"","previewUrl":"","order":0,"bpm":0.0,)"
        R"("numberOfClasses":0,"isNew":false,"kitId":"","lessonsUpdatedAt":"","packageUpdatedAt":"",)"
        R"("update":"none","difficulty":"beginner","classes":[{"steps":[{"pad":0,"time":1.0},)"
        R"({"pad":0,"time":0.0}],"duration":4.0,"isDynamic":false},{"steps":[],"duration":0.0,)"
        R"("isDynamic":false}]}],"categories":[],"tracks":[]})");
    // Two parts do not make a colour, so the result is black and not 1, 2, 0; the text "1;2"
    // itself is kept in the file.
    EXPECT_EQ(kit("k")->getColor(), (engine::Color{0, 0, 0}));
    EXPECT_TRUE(journal().mentions("Difficulty not on map, class:  key: hard"));
}

// A later kit replaces an earlier one with the same id, while a later skin is dropped. Code that
// merges both kinds alike would break one of the two expectations.
TEST_F(DocumentTest, OfTwoRecordsWithOneIdTheLastKitAndTheFirstSkinStay) {
    merge(R"({"kits": [{"id": "a", "name": "First"}, {"id": "a", "name": "Last"}],
              "skins": [{"id": "a", "name": "First"}, {"id": "a", "name": "Last"}]})");
    EXPECT_EQ(kit("a")->getName(), "Last");
    EXPECT_EQ(db->getSkin("a")->getName(), "First");
}

// The shared prefix is "skin-000", so a comparison that stops after eight bytes would take four
// records for twins. Refusal has to come before the search for twins: the first "b" is refused for
// its name "..", which leaves the id free for the second.
TEST_F(DocumentTest, TheFirstSafeSkinOfAnIdStaysWhereverItsTwinStands) {
    // Ids that share their first eight bytes, twins apart, and a refused first twin.
    merge(R"({"skins": [{"id": "skin-0002", "name": "First"}, {"id": "skin-0001"}, {"id": "b", "name": ".."},
                        {"id": "skin-00010"}, {"id": "skin-0002", "name": "Last"}, {"id": "b", "name": "Safe"}]})");
    // The list is in id order, not input order, and skin-00010 sorts between skin-0001 and
    // skin-0002.
    EXPECT_EQ(idsOf(db->getSkins()), "b skin-0001 skin-00010 skin-0002");
    EXPECT_EQ(db->getSkin("skin-0002")->getName(), "First");
    EXPECT_EQ(db->getSkin("b")->getName(), "Safe");
}

TEST_F(DocumentTest, ClimbingNamesAreRefusedAndTheRestLoads) {
    const std::string records = R"([{"id": "../a"}, {"id": "b", "name": "x/../../y"}, {"id": "c\u0000d"},
                                    {"id": "e", "name": ".."}, {"id": "good", "name": "AC.DC... Live"}])";
    merge(R"({"kits":)" + records + R"(,"skins":)" + records + R"(,"classes":)" + records + R"(,"tracks":)" +
          records + "}");

    EXPECT_EQ(idsOf(db->getKits()), "good");
    EXPECT_EQ(idsOf(db->getSkins()), "good");
    EXPECT_EQ(idsOf(db->getLessons()), "good");
    EXPECT_EQ(idsOf(db->getTracks()), "good");
    EXPECT_TRUE(journal().mentions("Refused a record with an unsafe name"));
}

TEST_F(DocumentTest, RecordsWhoseFilesCouldHaveNoNameAreLeftOut) {
    // A kit's folder is named after the kit, a course's and a track's after their ids.
    const std::string catalog = R"({
        "kits": [{"id": "k1", "name": "AC/DC"}, {"id": "k2", "name": "LONG"}, {"id": "k3", "name": "Studio"}],
        "classes": [{"id": "a/."}, {"id": "a"}, {"id": "a/b", "name": "Basics"}, {"id": "LONG"}],
        "tracks": [{"id": "a//"}, {"id": "a"}, {"id": "a\tb"}],
        "skins": [{"id": "s", "name": "AC/DC"}], "categories": [{"id": "c/d"}]})";
    // Both uses of LONG become 256 characters, one more than the 255 that common file systems
    // allow for a name.
    merge(BVString::replacing(catalog, "LONG", std::string(256, 'x')));
    EXPECT_EQ(idsOf(db->getKits()), "k3");
    EXPECT_EQ(idsOf(db->getLessons()), "a");
    EXPECT_EQ(idsOf(db->getTracks()), "a");
    EXPECT_EQ(idsOf(db->getSkins()), "s") << "neither forms a path";
    // A slash in a category's id is kept because no file is named after it, so the check has to
    // depend on the kind of record.
    EXPECT_EQ(idsOf(db->getCategories()), "c/d");
    EXPECT_TRUE(journal().mentions("as it holds a slash: a/b"));
}

// The pack starts with one lesson, so an expected 1 means untouched. An empty list under "classes"
// is still a list and clears the pack to 0, whereas null, another key or a bare text changes
// nothing.
TEST_F(DocumentTest, LessonsAreReplacedOnlyByAListOfLessons) {
    const std::pair<const char*, size_t> cases[] = {
        {R"([{}, {}])", 2},       {R"({"classes": [{}, {}]})", 2}, {R"({"classes": []})", 0},
        {R"({"result": []})", 1}, {R"({"classes": null})", 1},     {R"("text")", 1}};
    for (const auto& [document, lessons] : cases) {
        tbx::DrumClass* pack = tbx::DrumClass::create();
        pack->setClasses({{}});
        tbx::ClassesParser().parseLessons(pack, json(document));
        EXPECT_EQ(pack->getClasses().size(), lessons) << document;
    }
}

TEST_F(DocumentTest, ARecordingsRecordRoundTripsUnlessItsNameClimbs) {
    const std::string text =
        R"({"name":"Take 1","date":"2026-12-24","duration":"03:25","filePath":"/a/Take 1.flac"})";
    const tbx::RecordingParser parser;
    rapidjson::Document document;
    EXPECT_EQ(BVJson::toString(parser.toJson(parser.parse(json(text)), document)), text);
    // A refused recording is a null pointer, so callers have to check the result of parse before
    // they use it.
    EXPECT_EQ(parser.parse(json(R"({"name": "../user_data", "filePath": "x.dat"})")), nullptr);
}

/// The library's own shape of a catalog, which this app does not use.
class LibraryCatalogTest : public CatalogTest {
protected:
    // The library's kit parser leaves the choice of record type to createObject, and here it is
    // the plain BVKit.
    struct KitParser : BVKitJSONParser {
        BVKit* createObject() const override { return engine::create<BVKit>(); }
    };

    // The keys chosen here have to match the members in the texts below, such as "links" for kits
    // in categories and "version" for the timestamp. It is static so that it can run while the
    // fixture's members are still being initialised.
    static std::unique_ptr<BVFetchResponseJSONParserParams> params() {
        auto params = std::make_unique<BVFetchResponseJSONParserParams>();
        params->kitParser = std::make_unique<KitParser>();
        params->kitsKey = "kits";
        params->categoriesKey = "categories";
        params->kitCategoriesKey = "links";
        params->groupCategoriesKey = "groups";
        params->timestampKey = "version";
        return params;
    }

    // Hides the merge of CatalogTest, so the tests of this fixture fill library and leave the
    // app's database alone.
    void merge(const std::string& text) { library->updateWithResponse(parser.parse(json(text))); }

    const BVFetchResponseJSONParser parser{params()};
    const engine::RefPtr<BVDBManager> library = engine::create<BVDBManager>();
};

TEST_F(LibraryCatalogTest, RoundTripsWithoutItsDeletedRecords) {
    // A category's type decides which reference is written with it: 101 a kit, 102 a category, 103
    // an address, and 1 none.
    const std::pair<int, std::string> references[] = {{1, ""},
                                                      {101, R"(,"referencedKitId":"k")"},
                                                      {102, R"(,"referencedCategoryId":"c9")"},
                                                      {103, R"(,"referencedUrl":"http://u")"}};
    // The library is shared by the four rounds and the ids repeat, so a reference left over from
    // the round before would show up in the text.
    for (const auto& [type, reference] : references) {
        const std::string text =
            R"({"kits":[{"id":"k","name":"N","authorName":"A","musicName":"M"}],"categories":[{"id":"c","name":"C",)"
            R"("showInFeed":true,"order":2,"urlThumb":"t","backgroundUrl":"b","sortAscending":true,"type":)" +
            std::to_string(type) + reference +
            R"(}],"links":[{"id":"l","categoryId":"c","kitId":"k","order":3}],)"
            R"("groups":[{"id":"g","groupId":"top","categoryId":"c","order":4}],"version":9})";
        // These records exist just to be left out: if a deleted one were saved, the text would
        // hold an extra "x".
        merge(R"({"categories": [{"id": "x", "isDeleted": true}], "links": [{"id": "x", "isDeleted": true}],
                  "groups": [{"id": "x", "isDeleted": true}]})");
        merge(text);

        auto* saved = parser.createObject();
        library->save(*saved);
        rapidjson::Document document = BVJson::document();
        parser.toJson(saved, document);
        EXPECT_EQ(BVJson::toString(document), text);
    }
}

TEST_F(LibraryCatalogTest, ListsFollowTheirLinksAndTheirOwnersDirection) {
    merge(R"({"kits": [{"id": "a"}, {"id": "b", "musicName": "Über Funk"}, {"id": "c"}],
        "categories": [{"id": "up", "sortAscending": true, "showInFeed": true, "order": 2, "type": 7},
                       {"id": "down", "showInFeed": true, "order": 1}, {"id": "top"}],
        "links": [{"id": "1", "kitId": "a", "categoryId": "up", "order": 2},
                  {"id": "2", "kitId": "b", "categoryId": "up", "order": 1},
                  {"id": "3", "kitId": "c", "categoryId": "up", "order": 3},
                  {"id": "4", "kitId": "nothing", "categoryId": "up"}],
        "groups": [{"id": "1", "groupId": "top", "categoryId": "up", "order": 1},
                   {"id": "2", "groupId": "top", "categoryId": "down", "order": 2},
                   {"id": "3", "groupId": "top", "categoryId": "top", "isDeleted": true}]})");
    // The links' orders are b 1, a 2 and c 3, and "up" sorts ascending. The fourth link names a
    // kit that does not exist and is passed over.
    EXPECT_EQ(idsOf(library->getKits(library->getCategory("up"))), "b a c");
    // "top" does not ask for ascending order, so the link with order 2 comes before the one with
    // order 1. The feed sorts by the categories' own orders instead, 1 for "down" and 2 for "up".
    EXPECT_EQ(idsOf(library->getCategories(library->getCategory("top"))), "down up");
    EXPECT_EQ(idsOf(library->getFeedCategories()), "down up");
    EXPECT_EQ(library->getCategory("up")->getType(), BVCategory::Type::Plain);
    // The match ignores case beyond ASCII and looks at musicName, as this kit has no name.
    EXPECT_EQ(idsOf(library->filter("üBER")), "b");

    // Link "1" is replaced by its id, which moves kit a from "up" to "down", and deleting kit c
    // takes it out of "up" although link "3" remains.
    merge(R"({"kits": [{"id": "c", "isDeleted": true}],
              "links": [{"id": "1", "kitId": "a", "categoryId": "down"}]})");
    EXPECT_EQ(idsOf(library->getKits(library->getCategory("up"))), "b");
    EXPECT_EQ(idsOf(library->getKits(library->getCategory("down"))), "a");
}

}  // namespace
