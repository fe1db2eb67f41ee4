// What a catalog fetch costs the engine thread: parsing, merging and saving.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>

#include "Manager/TBX/TBXPadsAppManager.h"
#include "Parsers/TBXFetchResponseJSONParser.h"
#include "bench/support/Figures.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVZip.h"
#include "brenlib/Network/BVPackage.h"
#include "support/EngineTest.h"

namespace {

// Builds a synthetic catalog, times its whole way from text through parse and merge to a saved
// file, and sets that against rapidjson alone copying the same text. The fetch figures all come
// from the fixture's one app object, which the test must create first and whose database is
// emptied before each timed round. A second, tenfold catalog shows how the cost grows with size. A
// separate test times how fast a package with far too many entries is turned down.
constexpr int kRecords = 10'000;
constexpr int kRounds = 9;

/// One record of each kind, with "{0}" for its id.
constexpr std::pair<const char*, const char*> kKinds[] = {
    {"kits", R"({"id":"{0}","name":"Kit {0}","color":"200;80;40","isNew":false,"suggestions":["Rock","Pop"],)"
             R"("trackId":"{0}","skinId":"{0}","playlistUrl":"",)"
             R"("thumbnailUrl":"http://content.localhost/public/kits/{0}/thumb.png","isDeleted":false})"},
    {"skins",
     R"({"id":"{0}","name":"Skin {0}","thumbUrl":"http://content.localhost/public/skins/{0}/thumb.png",)"
     R"("packageUrl":"http://content.localhost/public/skins/{0}/package.zip","order":1,"isNew":false})"},
    {"classes",
     R"({"id":"{0}","name":"Course {0}","thumbnailUrl":"http://content.localhost/public/classes/{0}/a.png",)"
     R"("previewUrl":"http://content.localhost/public/classes/{0}/preview.ogg","order":1,"bpm":96.0,)"
     R"("numberOfClasses":6,"isNew":false,"kitId":"{0}","lessonsUpdatedAt":"2026-01-05T10:00:00Z",)"
     R"("packageUpdatedAt":"2026-01-05T10:00:00Z","update":"none","difficulty":"beginner","classes":[]})"},
    {"categories", R"({"id":"{0}","name":"Style {0}","color":"#ff8000","order":1,"isNew":false})"},
    {"tracks",
     R"({"id":"{0}","name":"Track {0}","author":"The Band","color":"#ff8000","bpm":120.0,"categoryId":"{0}",)"
     R"("audioUrl":"http://content.localhost/public/tracks/{0}/audio.ogg","order":1})"},
};

/// Ids are random and as long as the service's.
std::string catalogOf(int records) {
    std::string text = "{";
    for (const auto& [key, record] : kKinds) {
        text += std::string("\"") + key + "\":[";
        // The division rounds down: 10'000 records over five kinds give 2'000 of each. The count
        // must be at least five, because the bracket step below needs a trailing comma to
        // overwrite.
        for (size_t i = 0; i < records / std::size(kKinds); ++i) {
            text += BVString::replacing(record, "{0}", BVString::uuid().substr(0, 20)) + ",";
        }
        // The comma after the last record becomes the closing bracket.
        text.back() = ']';
        text += ",";
    }
    // The comma left by the last array separates it from the timestamp, so nothing needs trimming
    // here.
    return text + R"("timestamp":1})";
}

class Catalog : public support::EngineTest {
protected:
    /// Each round starts from an empty database, and includes freeing all that the database does not keep.
    double secondsToFetch(const std::string& text) {
        // Infinity lets the first round set the figure, whatever it takes.
        double best = INFINITY;
        for (int round = 0; round < kRounds; ++round) {
            // Cleared outside the timed call, and before every round: without it, later rounds
            // would merge into records that are already there and measure something else.
            static_cast<tbx::DBManager*>(app->getDatabase())->clear();
            best = std::min(best, bench::bestSeconds(1, [&] { fetch(text); }));
        }
        return best;
    }

    void fetch(const std::string& text) {
        rapidjson::Document document;
        // A failed ASSERT leaves only this function, so the rounds in secondsToFetch go on, but
        // the test is marked as failed.
        ASSERT_TRUE(BVJson::parse(text, document));
        app->updateDatabase(app->getFetchParser()->parse(document));
        app->saveDatabase();
        // Drained inside the timed call, so that the release of pooled objects counts towards the
        // fetch.
        engine::Ref::drainPool();
    }

    /// Both sides end in a synced file, so that the disk's speed is no advantage to either.
    double secondsToCopy(const std::string& text) {
        return bench::bestSeconds(kRounds, [&] {
            rapidjson::Document document;
            rapidjson::StringBuffer buffer;
            rapidjson::Writer writer(buffer);
            document.Parse(text.c_str()).Accept(writer);
            ASSERT_TRUE(
                files().writeStringToFile({buffer.GetString(), buffer.GetSize()}, writablePath("copy.json")));
        });
    }

    // Set by the test before secondsToFetch or fetch runs; both use it unchecked.
    engine::RefPtr<tbx::PadsAppManager> app;
};

TEST_F(Catalog, ParseMergeAndSave) {
    startJava();
    app = engine::create<tbx::PadsAppManager>();
    const std::string text = catalogOf(kRecords);
    const double seconds = secondsToFetch(text);
    // The saved file must come within one percent of the input's size, for instance 30'000 bytes
    // for a text of 3'000'000. This shows that the records were kept, and that the time is not
    // that of a fetch which dropped them.
    ASSERT_NEAR(files().getFileSize(app->getPathResolver()->getDBPath()), text.size(), text.size() / 100);

    bench::report("catalog_10k_ms", seconds * 1000);
    bench::report("catalog_vs_rapidjson", seconds / secondsToCopy(text), 4);
    // Ten times the records may take up to 13 times as long. Linear work gives about 10, while
    // quadratic work would give about 100.
    bench::report("catalog_growth_10x", secondsToFetch(catalogOf(10 * kRecords)) / seconds, 13);
}

/// A package of many tiny entries costs a file, a sync and a rename each, if it is let in.
TEST_F(Catalog, RefuseAPackageOfManyTinyEntries) {
    constexpr int kEntries = 200'000;
    writeFile(dataPath("byte"), "x");
    // All entries read the same one-byte file and differ only in name, from pad0.ogg to
    // pad199999.ogg.
    std::vector<std::pair<std::string, std::string>> entries;
    for (int n = 0; n < kEntries; ++n)
        entries.emplace_back(dataPath("byte"), "pad" + std::to_string(n) + ".ogg");
    ASSERT_TRUE(BVZip::zip(entries, dataPath("package.zip")));

    const std::string folder = writablePath("audio/Tiny/Sounds");
    const double seconds =
        bench::bestSeconds(3, [&] { ASSERT_FALSE(BVPackage::install(dataPath("package.zip"), folder)); });
    // A refusal must also leave no target folder behind.
    ASSERT_FALSE(files().isDirectoryExist(folder));
    bench::report("package_200k_entries_refused_ms", seconds * 1000, 2000);
}

}  // namespace
