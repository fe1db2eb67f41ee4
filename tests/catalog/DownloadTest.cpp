/*
 * Runs downloads against a local server and checks the files left on disk, the callbacks heard and
 * the marks on the records. Most tests serve an answer, start a download, wait with takeCalls and
 * compare folders with filesIn. Answers can be held back, and file operations made to fail through
 * a hook, to stop the work at a chosen step. Installation is also driven directly through
 * BVPackage, using the archive that zipOf leaves on disk. The last fixture runs the app with its
 * demo service and decodes the samples of a downloaded kit.
 */
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <ranges>
#include <set>
#include <thread>
#include <tuple>

#include "BuildSettings.h"
#include "Database/TBXDBPadsController.h"
#include "Downloaders/TBXClassesDownloader.h"
#include "Downloaders/TBXKitDownloader.h"
#include "Downloaders/TBXTrackDownloader.h"
#include "brenlib/Misc/BVZip.h"
#include "brenlib/Network/BVDownloader.h"
#include "brenlib/Network/BVPackage.h"
#include "brenlib/Network/DownloadManager.h"
#include "catalog/CatalogTest.h"
#include "engine/TransferQueue.h"
#include "support/Paths.h"

using Files = std::map<std::string, std::string>;
using Calls = std::vector<std::string>;

namespace {

// The address is formed from the kit's id "k", while the files end up in a folder named after the
// kit, audio/Rock/Sounds/.
constexpr char kKitPackage[] = "/public/kits/k/Sounds.zip";
// Three files are the fewest that let one be moved, the next fail and another remain unmoved.
const Files kNewFiles = {{"a", "new"}, {"b", "new"}, {"c", "new"}};

// Holds one kit, one course and one track, and collects the names of the callbacks heard in calls.
class DownloadTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        // "both" sets the package and the lesson need, so a test can see that a download clears
        // one and leaves the other.
        merge(R"({"kits": [{"id": "k", "name": "Rock"}],
            "classes": [{"id": "p", "name": "Basics", "update": "both", "previewUrl": "http://content.localhost/preview"}],
            "tracks": [{"id": "t", "name": "Road", "audioUrl": "http://content.localhost/audio"}]})");
    }

    static std::string url(const std::string& path) { return kService + path; }

    // Besides returning the bytes, it leaves package.zip under dataPath, which the BVPackage tests
    // install from. The sources are called entry0, entry1 and so on because an entry's own name
    // may hold folders or climb. They lie outside writablePath, so they do not disturb comparisons
    // of that folder.
    std::string zipOf(const Files& entries) {
        std::vector<std::pair<std::string, std::string>> sources;
        for (const auto& [name, content] : entries) {
            sources.emplace_back(dataPath("entry" + std::to_string(sources.size())), name);
            writeFile(sources.back().first, content);
        }
        EXPECT_TRUE(BVZip::zip(sources, dataPath("package.zip")));
        return readFile(dataPath("package.zip"));
    }

    /// An Ogg file's first pages, which are few enough to arrive in one piece.
    static std::string shortSound() {
        return readFile(support::buildPath("catalog/public/classes/course-swing/preview.ogg"))
            .substr(0, 12000);
    }

    /// The second file cannot take its place in `folder`, and then the first cannot have its old file back.
    void installWhoseUndoFails(const std::string& folder) {
        using Operation = engine::FileUtils::Operation;
        std::vector<std::string> intoFolder;
        // Renames to a path within folder are counted. The first passes, the second fails, and
        // from the third on the one that targets the first path fails, which is the attempt to put
        // its old file back.
        files().setFaultHook([&](Operation operation, const std::string& path) {
            if (operation != Operation::Rename || !path.starts_with(folder)) return false;
            intoFolder.push_back(path);
            return intoFolder.size() == 2 || (intoFolder.size() > 2 && path == intoFolder.front());
        });
        EXPECT_FALSE(BVPackage::install(dataPath("package.zip"), folder)) << folder;
        // The hook holds a reference to intoFolder, so it has to be removed before this method
        // returns.
        files().setFaultHook({});
    }

    // Keys are paths relative to folder, which has to end in a slash or they would begin with one.
    // Folders are skipped, so a leftover empty folder does not make two results differ.
    static Files filesIn(const std::string& folder) {
        Files found;
        for (const std::string& path : files().listFilesRecursively(folder)) {
            if (!path.ends_with('/')) found[path.substr(folder.size())] = readFile(path);
        }
        return found;
    }

    /// A callback of any signature that notes `name` in `calls`.
    auto note(const std::string& name) {
        // The generic parameters let one helper serve as success, error and progress callback. The
        // name is copied, but this is a plain pointer, so the fixture has to outlive the callback.
        return [this, name](const auto&...) { calls.push_back(name); };
    }

    /// Waits for `count` calls, and gives all that have come a few frames later.
    Calls takeCalls(size_t count = 1) {
        EXPECT_TRUE(waitUntil([&] { return calls.size() >= count; }));
        // The extra frames give a surplus callback time to arrive, so comparing with a list of one
        // also shows that nothing else was called. The exchange then empties calls for the next
        // round.
        advance(3 * kFrame);
        return std::exchange(calls, {});
    }

    Calls downloadKit() {
        // The downloader has to live until takeCalls returns, because its listeners fall silent
        // once it is destroyed.
        tbx::KitDownloader downloader;
        downloader.addSucessListener(note("success")).addErrorListener(note("error")).download(kit("k"));
        return takeCalls();
    }

    Calls calls;
};

TEST_F(DownloadTest, ProgressIsAFractionBelowOneAndZeroForAnUnknownSize) {
    // Half of 1024 bytes are sent before the hold, so the fraction is 512 / 1024 = 0.5. The sets
    // below have one member, which also rules out a final report of 1.0.
    server.serve("/known", {.body = std::string(1024, 'x'), .delivery = Delivery::HeldHalfway});
    server.serve("/unknown", {.body = std::string(1024, 'x'), .delivery = Delivery::UnknownLength});
    std::map<std::string, std::set<float>> fractions;
    for (const std::string name : {"known", "unknown"}) {
        BVDownloader::shared()->downloadFile(url("/" + name), writablePath("new/folder/" + name),
                                             note("success"), note("error"),
                                             [&, name](float fraction) { fractions[name].insert(fraction); });
    }
    // The rest is released after both fractions have been seen; released sooner, the known file
    // could finish before the 0.5 was noted.
    ASSERT_TRUE(waitUntil([&] { return fractions.size() == 2; }));
    server.release();

    EXPECT_EQ(takeCalls(2), (Calls{"success", "success"}));
    EXPECT_EQ(fractions["known"], std::set{0.5f});
    EXPECT_EQ(fractions["unknown"], std::set{0.0f});
    EXPECT_EQ(readFile(writablePath("new/folder/unknown")).size(), 1024u);
}

TEST_F(DownloadTest, AnEmptyAddressFailsAfterTheCallHasReturned) {
    EXPECT_EQ(BVDownloader::shared()->downloadFile(
                  "", writablePath("a"), note("success"),
                  [&](int code, const auto&) { calls.push_back(std::to_string(code)); }),
              "1");
    // The list is still empty here, so the caller has its id before the error callback runs.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(takeCalls(), Calls{"-1"});
}

TEST_F(DownloadTest, CallbacksMayCancelAndStartDownloads) {
    BVDownloader* downloader = BVDownloader::shared();
    server.serve("/slow", {.body = "0123456789", .delivery = Delivery::HeldHalfway});
    server.serve("/quick", {"quick"});
    const std::string finished = downloader->downloadFile(url("/quick"), writablePath("finished"),
                                                          note("cancelled"), note("cancelled"));
    // The file is in place, but its callback has not been heard yet. Cancelling at this moment
    // still has to silence it, or "cancelled" would turn up in the list below.
    ASSERT_TRUE(waitFor([&] { return files().isFileExist(writablePath("finished")); }));
    downloader->cancelDownload(finished);

    std::string slow;
    slow = downloader->downloadFile(url("/slow"), writablePath("a"), note("cancelled"), note("cancelled"),
                                    [&, name = std::string(100, 'n')](float) {
                                        // This cancels the very download whose callback is
                                        // running, and name is read afterwards, so the callback
                                        // has to stay alive until it returns. A hundred characters
                                        // are too many for the string's inner buffer, so they lie
                                        // on the heap, where a freed copy is more likely to show.
                                        downloader->cancelDownload(slow);
                                        // The new download writes to the path of the one just
                                        // cancelled, so nothing left of the old transfer may touch
                                        // that file.
                                        downloader->downloadFile(url("/quick"), writablePath("a"), note(name),
                                                                 note("error"));
                                    });
    EXPECT_EQ(takeCalls(), Calls{std::string(100, 'n')});
    EXPECT_EQ(readFile(writablePath("a")), "quick");
}

// Four requests go out for one address and path, and the server has to see a single one.
TEST_F(DownloadTest, RequestersOfOneFileShareATransferAndMayLeaveAtAnyTime) {
    DownloadManager* manager = DownloadManager::shared();
    const std::string path = writablePath("images/a.png");
    server.serve("/a.png", {"picture"});

    manager->cancelDownload(manager->downloadFile(url("/a.png"), path, note("left early"), note("error")));
    // Whichever of these two hears first cancels both, as a card that is torn down with its list does.
    std::string ids[2];
    for (std::string& id : ids) {
        id = manager->downloadFile(
            url("/a.png"), path,
            [&](const std::string& file) {
                // Cancelling includes the callback's own id, and file is still read afterwards.
                // The other of the pair then stays silent, so together with the last requester two
                // notes are expected, not three.
                for (const std::string& other : ids) manager->cancelDownload(other);
                calls.push_back(readFile(file));
            },
            note("error"));
    }
    manager->downloadFile(url("/a.png"), path, note("picture"), note("error"));

    EXPECT_EQ(takeCalls(2), (Calls{"picture", "picture"}));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DownloadTest, ARequesterMayRetryFromItsErrorCallback) {
    DownloadManager* manager = DownloadManager::shared();
    const std::string path = writablePath("images/a.png");
    manager->downloadFile(url("/a.png"), path, note("success"), [&](int, const auto&) {
        // Nothing is served at first, so the transfer fails. The retry asks for the same address
        // and path from inside the error callback, and has to start a new transfer instead of
        // joining the one that has just ended.
        server.serve("/a.png", {"picture"});
        manager->downloadFile(url("/a.png"), path, note("retried"), note("error"));
    });
    EXPECT_EQ(takeCalls(), Calls{"retried"});
}

TEST_F(DownloadTest, AKitIsMarkedBeforeItsListenerHears) {
    const Files package = {{"config.json", "{}"}, {"pad1.ogg", "boom"}};
    server.serve(kKitPackage, {.body = zipOf(package), .delivery = Delivery::HeldHalfway});
    tbx::KitDownloader downloader;
    downloader
        .addSucessListener([&] {
            // The marks are read inside the listener, since a check after the wait could not tell
            // whether they were set before or after the call.
            calls.push_back(kit("k")->isDownloaded() && kit("k")->isSelected() ? "marked" : "unmarked");
        })
        .addProgressListener([&](float percent) {
            // KitDownloader reports percent, unlike the fraction of BVDownloader. The listener
            // itself releases the second half, so the download can end only if progress has been
            // reported.
            EXPECT_NEAR(percent, 50, 1);
            server.release();
        })
        .download(kit("k"));

    EXPECT_EQ(takeCalls(), Calls{"marked"});
    EXPECT_EQ(filesIn(writablePath("audio/Rock/Sounds/")), package);
    EXPECT_EQ(filesIn(writablePath("temp/")), Files{});
    EXPECT_TRUE(journal().mentions("Zeridiro | Download/Unzip success kit: Rock"));
}

TEST_F(DownloadTest, ABadPackageLeavesNothingNewAndAnEarlierCopyWhole) {
    const std::string good = zipOf({{"config.json", "new"}, {"pad1.ogg", std::string(4000, 'x')}});
    std::string corrupt = good;
    // The first occurrence of the name is in the entry's local header, after the sizes. The name
    // is 8 bytes long, so an offset of 12 lands 4 bytes past its end and leaves the name and sizes
    // as they were.
    corrupt[corrupt.find("pad1.ogg") + 12] ^= 0x55;
    // The answers fail at different steps: no archive, a damaged entry, a path that climbs out, an
    // empty sample, no config.json, a broken transfer, and a good archive sent with status 500,
    // where the status alone decides.
    const support::TestServer::Answer answers[] = {
        {"not a zip"},
        {corrupt},
        {zipOf({{"config.json", "new"}, {"x/../../../../escaped", "x"}})},
        {zipOf({{"config.json", "new"}, {"empty.ogg", ""}})},
        {zipOf({{"pad1.ogg", "boom"}})},
        {.body = good, .delivery = Delivery::CutOff},
        {good, 500},
    };
    for (const bool hadCopy : {false, true}) {
        // The second pass starts with a file already in the kit's folder. The snapshot is taken
        // after it is written, so the comparison also proves that the old copy survives.
        if (hadCopy) writeFile(paths->getPadsFilePath(kit("k")), "old");
        const Files before = filesIn(writablePath());
        for (const auto& answer : answers) {
            server.serve(kKitPackage, answer);
            EXPECT_EQ(downloadKit(), Calls{"error"});
            EXPECT_EQ(filesIn(writablePath()), before);
        }
    }
    EXPECT_FALSE(kit("k")->isDownloaded());
    EXPECT_TRUE(journal().mentions(
        "Download/Unzip(KIT) Error code: -1. message: An error has occurred when unzipping file. kit: Rock"));
}

TEST_F(DownloadTest, APackageOverALimitFailsAsItArrivesLeavesNothingAndTheNextGoodOneInstalls) {
    constexpr int64_t kLimit = 64 << 10;
    BVDownloader::shared()->setMaxBytes(kLimit);
    // Three files at most, of these many bytes together.
    BVPackage::setMaxUnpackedBytes(kLimit + 3 * BVZip::kEntryCostBytes);
    // Random bytes, which no compression shrinks.
    std::string noise(kLimit, '\0');
    // The unsigned product wraps, and the top byte is taken because the low bits of such a
    // generator repeat after a few steps.
    std::generate(noise.begin(), noise.end(),
                  [n = 1u]() mutable { return static_cast<char>((n = n * 69069u + 1) >> 24); });
    const std::string quiet(kLimit / 2, '\0');
    const std::string large = zipOf({{"config.json", "{}"}, {"pad1.ogg", noise}});
    // The server holds the rest back, so the error cannot have waited for the whole.
    const support::TestServer::Answer answers[] = {
        {.body = large, .delivery = Delivery::HeldHalfway},
        {.body = large + large, .delivery = Delivery::UnknownLength},
        {zipOf({{"config.json", "{}"}, {"pad1.ogg", quiet}, {"pad2.ogg", quiet + "x"}})},
    };
    const Files before = filesIn(writablePath());
    for (const auto& answer : answers) {
        server.serve(kKitPackage, answer);
        EXPECT_EQ(downloadKit(), Calls{"error"}) << answer.body.size();
        EXPECT_EQ(filesIn(writablePath()), before) << answer.body.size();
        EXPECT_FALSE(kit("k")->isDownloaded());
        // Lets go of an answer that is still held before the next one is served.
        server.release();
    }
    EXPECT_TRUE(journal().mentions("The download is larger than 65536 bytes."));

    const Files good = {{"config.json", "{}"}, {"pad1.ogg", quiet}};
    server.serve(kKitPackage, {zipOf(good)});
    EXPECT_EQ(downloadKit(), Calls{"success"});
    EXPECT_EQ(filesIn(paths->getKitPath(kit("k"))), good);
    EXPECT_TRUE(kit("k")->isDownloaded());
}

TEST_F(DownloadTest, APackageOfManySmallEntriesFailsBeforeItWritesAFile) {
    constexpr size_t kEntries = ZEMBRAK_MAX_PACKAGE_ENTRIES;
    // With n files of one byte the charge is n times the entry cost plus n. At kEntries that
    // exceeds this budget by kEntries bytes, so the package fails on size although its count is
    // allowed; half as many fit.
    BVPackage::setMaxUnpackedBytes(kEntries * BVZip::kEntryCostBytes);
    writeFile(dataPath("byte"), "x");
    const auto packageOf = [&](size_t entries) {
        std::vector<std::pair<std::string, std::string>> sources{{dataPath("byte"), "config.json"}};
        for (size_t n = 1; n < entries; ++n) sources.emplace_back(dataPath("byte"), std::to_string(n));
        EXPECT_TRUE(BVZip::zip(sources, dataPath("package.zip")));
        return readFile(dataPath("package.zip"));
    };
    // The hook runs on a worker thread while the test reads the count, hence the atomic.
    std::atomic<int> created = 0;
    files().setFaultHook([&](engine::FileUtils::Operation operation, const std::string&) {
        created += operation == engine::FileUtils::Operation::CreateFile;
        return false;
    });
    const Files before = filesIn(writablePath());
    // Too many, and as many as the limit allows but each costing more than its one byte.
    for (const size_t entries : {kEntries + 1, kEntries}) {
        server.serve(kKitPackage, {packageOf(entries)});
        // Set back after the package has been built, so that files created while zipping are not
        // counted.
        created = 0;
        EXPECT_EQ(downloadKit(), Calls{"error"}) << entries;
        EXPECT_EQ(created, 1) << "the download alone, for " << entries;
        EXPECT_EQ(filesIn(writablePath()), before);
    }
    server.serve(kKitPackage, {packageOf(kEntries / 2)});
    EXPECT_EQ(downloadKit(), Calls{"success"});
    EXPECT_EQ(filesIn(paths->getKitPath(kit("k"))).size(), kEntries / 2);
}

// A byte every 50 ms is never a silence. The stall rule ends it, and so does the time limit where the stall
// rule is too slow to.
TEST_F(DownloadTest, AServerThatDripsFailsAndFreesItsSlotForTheNextDownloads) {
    using std::chrono::milliseconds;
    server.letSilencesTimeOut();
    // Six drips occupy the slots, so the good download queued after them gets its turn once one
    // has been ended.
    constexpr int kSlots = 6;
    // At 50 ms a byte, 10000 bytes would take 500 seconds, so the transfer cannot finish by itself
    // within the test.
    server.serve("/drip", {.body = std::string(10000, 'x'), .delivery = Delivery::Dripping});
    server.serve("/good", {"good"});
    // One rule is set to 300 ms and the other to zero in each case, and the message tells which
    // rule ended the transfer.
    const std::tuple<milliseconds, milliseconds, std::string> cases[] = {
        {milliseconds(300), milliseconds(0), "The server sends too slowly."},
        {milliseconds(0), milliseconds(300), "The server takes too long."}};
    for (const auto& [stallTime, timeLimit, error] : cases) {
        SCOPED_TRACE(error);
        engine::TransferQueue::setStallTimeForTests(stallTime);
        engine::TransferQueue::setTimeLimitForTests(timeLimit);
        for (int n = 0; n < kSlots; ++n) {
            BVDownloader::shared()->downloadFile(url("/drip"), writablePath("drip" + std::to_string(n)),
                                                 note("success"), note("error"));
        }
        BVDownloader::shared()->downloadFile(url("/good"), writablePath("good"), note("good"), note("error"));
        const Calls ends = takeCalls(kSlots + 1);
        // The seven endings may come in any order, so they are counted and not compared as a list.
        EXPECT_EQ(std::ranges::count(ends, "error"), kSlots);
        EXPECT_EQ(std::ranges::count(ends, "good"), 1);
        EXPECT_TRUE(journal().mentions(error));
    }
}

TEST_F(DownloadTest, ACoursePackageWithoutItsFirstLessonIsAFailedDownload) {
    tbx::DrumClass* pack = db->getDrumLessons("p");
    // Lesson files count from 0, so an archive with class_1.ogg alone lacks the first lesson. It
    // unpacks without error, and still nothing of it may remain in the folder.
    server.serve("/public/classes/p/package.zip", {zipOf({{"class_1.ogg", "track"}})});
    tbx::ClassesDownloader downloader;
    downloader.addSuccessListener(note("success")).addErrorListener(note("error")).download(pack);
    EXPECT_EQ(takeCalls(), Calls{"error"});
    EXPECT_FALSE(pack->isDownloaded());
    EXPECT_EQ(filesIn(writablePath("classes/")), Files{});
}

TEST_F(DownloadTest, APackageIsInstalledWholeOrNotAtAllWhicheverStepFails) {
    const std::string folder = writablePath("skins/");
    const Files before = {{"a", "old"}, {"other", "kept"}, {"sub/c", "old"}};
    const Files after = {{"a", "new"}, {"b", "new"}, {"other", "kept"}, {"sub/c", "new"}};
    zipOf({{"a", "new"}, {"b", "new"}, {"sub/c", "new"}});

    // Round n makes the nth file operation fail. The loop ends at the first n that is larger than
    // the number of operations, where no fault occurred and the installation must have succeeded.
    for (int operation = 1;; ++operation) {
        // Faults are switched off first, so that resetting the folder neither fails nor uses up
        // the count.
        failFileOperation(0);
        files().removeDirectory(folder);
        for (const auto& [name, content] : before) writeFile(folder + name, content);

        failFileOperation(operation);
        const bool installed = BVPackage::install(dataPath("package.zip"), folder);
        // A fault in a late step may still leave the installation successful. Either result is
        // accepted, but the files have to match it as a whole; "other" is not in the package and
        // stays in both cases.
        EXPECT_EQ(filesIn(folder), installed ? after : before) << operation;
        if (fileOperationFailed()) continue;
        EXPECT_TRUE(installed);
        break;
    }
}

TEST_F(DownloadTest, AnInstallationThatCannotBeTakenBackStaysAndTheNextStartCompletesIt) {
    const std::string folder = writablePath("skins/");
    for (const char* name : {"a", "b", "c"}) writeFile(folder + name, "old");
    zipOf(kNewFiles);
    installWhoseUndoFails(folder);
    const Files left = filesIn(folder);
    // One file was moved and could not be taken back, the second failed and the third was not
    // reached, so one is new and two are old. Which one is new depends on the order of
    // installation, so the values are counted.
    EXPECT_EQ(std::ranges::count(left | std::views::values, "new"), 1);
    EXPECT_EQ(left.size(), 3u);

    // Stands for the next start: the half-done installation is carried forward to all new files,
    // not back.
    BVPackage::finishInterrupted();
    EXPECT_EQ(filesIn(folder), kNewFiles);
}

TEST_F(DownloadTest, ADiscardedInstallationIsTakenBackWhollyEvenWhenTheFirstTryFailsAndNoOtherIs) {
    using Operation = engine::FileUtils::Operation;
    const std::string discarded = writablePath("skins/discarded/");
    const std::string kept = writablePath("skins/kept/");
    const Files old = {{"a", "old"}, {"b", "old"}, {"c", "old"}};
    zipOf(kNewFiles);
    // Both folders begin in the same half-done state, so their different ends below come from the
    // discard alone.
    for (const std::string& folder : {discarded, kept}) {
        for (const auto& [name, content] : old) writeFile(folder + name, content);
        installWhoseUndoFails(folder);
    }
    // Neither brings the file: one failed, the other was broken off by a kill.
    const std::string interrupted = writablePath("temp/package-00000000000000000900/");
    // Builds by hand what a kill leaves behind: the unpacked files under new/ and, in target, the
    // folder they are meant for, relative to the writable path.
    writeFile(interrupted + "new/d", "new");
    writeFile(interrupted + "target", "skins/kept");
    // With nothing to take back the answer is true, and both installations of the folder stay
    // pending, as the completed list at the end shows.
    EXPECT_TRUE(BVPackage::discardFailed(kept, interrupted + "new/d"));

    // The next installation of its folder, as a user's retry makes, moves another new file and fails.
    int intoFolder = 0;
    files().setFaultHook([&](Operation operation, const std::string& path) {
        return operation == Operation::Rename && path.starts_with(discarded) && ++intoFolder == 2;
    });
    EXPECT_FALSE(BVPackage::install(dataPath("package.zip"), discarded));
    files().setFaultHook({});
    const Files left = filesIn(discarded);
    // Two failed installations have now left new files in the folder, so taking back the last one
    // alone would not restore it.
    EXPECT_EQ(std::ranges::count(left | std::views::values, "new"), 2);
    // The discard is asked for through one of the new files. Its name is relative to the folder,
    // so the folder is put in front again.
    const auto brought = std::ranges::find(left, std::string("new"), &Files::value_type::second);
    // Its old files cannot come back at once.
    files().setFaultHook([&](Operation operation, const std::string& path) {
        return operation == Operation::Rename && path.starts_with(discarded);
    });
    // With every rename into the folder failing, the discard reports false and changes nothing
    // there, but it has to be remembered for the next start.
    EXPECT_FALSE(BVPackage::discardFailed(discarded, discarded + brought->first));
    files().setFaultHook({});
    EXPECT_EQ(filesIn(discarded), left);

    BVPackage::finishInterrupted();
    // The discarded folder goes back past both installations to its old files, while the kept one
    // is completed, including "d" from the interrupted one.
    EXPECT_EQ(filesIn(discarded), old);
    Files completed = kNewFiles;
    completed["d"] = "new";
    EXPECT_EQ(filesIn(kept), completed);
}

TEST_F(DownloadTest, EveryFileThatAnInstallationReplacesIsThereThroughout) {
    const std::string folder = paths->getKitPath(kit("k"));
    const Files old = {{"config.json", "old"}, {"pad1.ogg", "old"}};
    for (const auto& [name, content] : old) writeFile(folder + name, content);
    std::atomic<int> missing = 0;
    // Asked before each step, on the worker, while the kit may be loading on the engine thread.
    files().setFaultHook([&](engine::FileUtils::Operation, const std::string&) {
        // Adds 1 for a file that is absent at that moment. Deleting an old file and then moving
        // the new one in would show up at the check before the move, so the replacement has to
        // happen in a single step.
        for (const auto& [name, content] : old) missing += !files().isFileExist(folder + name);
        return false;
    });
    server.serve(kKitPackage, {zipOf({{"config.json", "new"}, {"pad1.ogg", "new"}})});
    EXPECT_EQ(downloadKit(), Calls{"success"});
    files().setFaultHook({});
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(filesIn(folder), (Files{{"config.json", "new"}, {"pad1.ogg", "new"}}));
}

TEST_F(DownloadTest, APackageCancelledWhileItIsUnpackedLeavesNothing) {
    server.serve(kKitPackage, {zipOf({{"config.json", "{}"}})});
    std::atomic<bool> unpacking = false;
    std::atomic<bool> released = false;
    files().setFaultHook([&](engine::FileUtils::Operation operation, const std::string& path) {
        // Stops the worker just as it is about to create the unpacked config.json, which is after
        // the transfer and before the kit's folder is touched.
        if (operation != engine::FileUtils::Operation::CreateFile || !path.ends_with("/new/config.json"))
            return false;
        unpacking = true;
        while (!released) std::this_thread::yield();
        return false;
    });
    const std::string folder = paths->getKitPath(kit("k"));
    const std::string id =
        BVDownloader::shared()->downloadZipFolder(url(kKitPackage), folder, note("success"), note("error"));
    ASSERT_TRUE(waitUntil([&] { return unpacking.load(); }));
    // The cancel has to come before the release, or the worker could finish installing first.
    BVDownloader::shared()->cancelDownload(id);
    released = true;
    // The worker has to be done before the hook is removed and the folder is read, since the hook
    // refers to the local flags.
    finishBackgroundWork();
    files().setFaultHook({});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(filesIn(folder), Files{});
}

TEST_F(DownloadTest, AKitArrivesEvenWhenItsScreenHasGone) {
    server.serve(kKitPackage, {zipOf({{"config.json", "{}"}})});
    auto downloader = std::make_unique<tbx::KitDownloader>();
    downloader->addSucessListener(note("late")).addProgressListener(note("late")).download(kit("k"));
    // Destroyed before the transfer has ended. The kit is still installed and marked, but its
    // listeners may refer to a screen that is gone, so they must not be called.
    downloader.reset();

    ASSERT_TRUE(waitUntil([&] { return kit("k")->isDownloaded(); }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DownloadTest, APackageJoinsItsPreviewAndClearsOnlyItsOwnUpdateBit) {
    tbx::DrumClass* pack = db->getDrumLessons("p");
    server.serve("/preview", {shortSound()});
    server.serve("/public/classes/p/package.zip", {zipOf({{"class_0.ogg", "track"}})});
    tbx::ClassesDownloader downloader;
    downloader.addSuccessListener(note("success")).addErrorListener(note("error"));

    downloader.downloadPreview(pack);
    ASSERT_EQ(takeCalls(), Calls{"success"});
    // A preview alone does not make a course count as downloaded.
    EXPECT_FALSE(pack->isDownloaded());

    downloader.download(pack);
    ASSERT_EQ(takeCalls(), Calls{"success"});
    EXPECT_TRUE(pack->isDownloaded());
    // Installing the package has to leave the preview that was already in place.
    EXPECT_EQ(readFile(pack->getPreview()->getFilePath()), shortSound());
    EXPECT_EQ(readFile(paths->getLessonTrackPath(pack, 0, false)), "track");
    // Read from the saved file, not from the record: "both" loses its package part, and "lessons"
    // remains for the other update.
    EXPECT_STREQ(json(readFile(paths->getDBPath()))["classes"][0]["update"].GetString(), "lessons");
}

TEST_F(DownloadTest, ACancelledTrackIsSilentAndCanBeFetchedAgain) {
    tbx::Track* track = db->getTrack("t");
    server.serve("/audio", {.body = shortSound(), .delivery = Delivery::HeldHalfway});
    tbx::TrackDownloader downloader;
    downloader.addSucessListener(note("success"))
        .addErrorListener(note("error"))
        .addProgressListener(note("progress"));
    downloader.download(track);
    // One report arrives while the server holds the second half, so the cancel hits a transfer
    // that is under way.
    ASSERT_EQ(takeCalls(), Calls{"progress"});
    downloader.cancelDownloadIfNeeded();
    server.release();
    EXPECT_FALSE(track->isDownloaded());

    // The same downloader is used again. The empty listener takes away the progress notes, which
    // would otherwise join "success" in the list, and the responsible name becomes the prefix in
    // the journal.
    downloader.addProgressListener({}).setResponsible("Tracks").download(track);
    EXPECT_EQ(takeCalls(), Calls{"success"});
    EXPECT_TRUE(track->isDownloaded());
    EXPECT_EQ(filesIn(writablePath("Tracks/")), (Files{{"t/audio.ogg", shortSound()}}));

    // Cancelling after the end has to do nothing, without even a complaint in the journal.
    downloader.cancelDownloadIfNeeded();
    EXPECT_TRUE(journal().mentions("Tracks | Download Track file success: Road"));
    EXPECT_FALSE(journal().mentions("Could not cancel download"));
}

TEST_F(DownloadTest, AnAnswerThatIsNoSoundIsAnErrorAndIsNotKept) {
    const std::string page = "<html>Sign in</html>";
    for (const char* path : {"/audio", "/preview"}) server.serve(path, {page});
    tbx::TrackDownloader tracks;
    tracks.addSucessListener(note("success")).addErrorListener(note("error")).download(db->getTrack("t"));
    // Whole on disk, and not yet looked at: a kill now must not leave it where the next start finds a track.
    ASSERT_TRUE(waitFor([&] {
        // A file that no longer ends in _downloading but holds the page has been received in full.
        // It has to wait under another name than the track's own until it has been checked as
        // sound.
        return std::ranges::any_of(files().listFilesRecursively(writablePath()),
                                   [&](const std::string& file) {
                                       return !file.ends_with("_downloading") && readFile(file) == page;
                                   });
    }));
    EXPECT_FALSE(files().isFileExist(paths->getTrackPath(db->getTrack("t"))));
    EXPECT_EQ(takeCalls(), Calls{"error"});
    tbx::ClassesDownloader packs;
    packs.addSuccessListener(note("success"))
        .addErrorListener(note("error"))
        .downloadPreview(db->getDrumLessons("p"));
    EXPECT_EQ(takeCalls(), Calls{"error"});
    for (const char* folder : {"Tracks/", "classes/"}) EXPECT_EQ(filesIn(writablePath(folder)), Files{});
}

// Starts the app with the demo service and does not call the base SetUp, so the app is started
// once, with this argument.
class DemoContentTest : public CatalogTest {
    void SetUp() override { start({"--demo-service"}); }
};

TEST_F(DemoContentTest, AKitBeyondTheSeedDownloadsAndAllItsSamplesDecode) {
    // The seed is merged first, so that a kit brought by the update can be told apart from those
    // already known by its isNew mark.
    merge(readFile(paths->getInitialDBResourcePath()));
    app->updateKits();
    ASSERT_TRUE(waitUntil([&] { return files().isFileExist(paths->getDBPath()); }));
    // Kept in a local because fresh is an iterator into it.
    const auto kits = db->getKits();
    const auto fresh =
        std::ranges::find_if(kits, [&](const BVKit* record) { return kit(record->getId())->isNew(); });
    ASSERT_NE(fresh, kits.end());
    tbx::PadsKit* newKit = kit((*fresh)->getId());

    bool ended = false;
    tbx::KitDownloader downloader;
    // Either ending stops the wait, so a failure is reported by the check of isDownloaded and not
    // as a timeout.
    downloader.addSucessListener([&] { ended = true; })
        .addErrorListener([&] { ended = true; })
        .download(newKit);
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    ASSERT_TRUE(newKit->isDownloaded());

    const auto pads = tbx::DBPadsController().findDefaultPads(newKit);
    EXPECT_EQ(pads.size(), 15u);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const tbx::Pad* pad : pads) {
        const std::unique_ptr<juce::AudioFormatReader> reader(
            formats.createReaderFor(juce::File(pad->getFilePath())));
        ASSERT_NE(reader, nullptr) << pad->getName();
        juce::Range<float> levels;
        // Takes the lowest and highest value of the first channel over the whole length. A silent
        // file decodes without error but has a span of 0, while a sample between -0.1 and 0.1 has
        // 0.2 and passes.
        reader->readMaxLevels(0, reader->lengthInSamples, &levels, 1);
        EXPECT_GT(levels.getLength(), 0.05f) << pad->getName();
    }
}

}  // namespace
