/*
 * Launches the whole application through a driver and checks what a start has to put right:
 * lifecycle events, the temporary folder, package installations that were cut off, unfinished
 * downloads and writes, window size and configuration. Many tests first play an earlier run, which
 * leaves its files behind for the launch that follows. Fault hooks see each file operation with
 * its path and can make it fail, or kill the process at a chosen moment. The checks then compare
 * what is on disk with what a user should find.
 */
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Application/BVInitializer.h"
#include "brenlib/Application/BVValidator.h"
#include "brenlib/Brenlib.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVZip.h"
#include "brenlib/Network/BVDownloader.h"
#include "brenlib/Network/BVPackage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/AppDriver.h"
#include "support/TestServer.h"

namespace {

using engine::Director;
using engine::ResolutionPolicy;
using Log = std::vector<std::string>;
using StartUpTest = support::AppDriver;

TEST_F(StartUpTest, LifecycleIsRelayedOnceAndDeferredWorkRunsOnReturn) {
    Log log;
    const auto note = [&](std::string what) {
        // Adds whether the director was running at that moment, so the log shows the order of
        // events as well as the state in which they arrive.
        log.push_back(what + (Director::shared().isValid() ? " running" : " stopped"));
    };
    // Declared after the log, so it is destroyed first and no listener is left that refers to a
    // dead log.
    TokenHolder events;
    events.listen<BVEvents::ApplicationDidEnterBackground>([&](const auto&) { note("background"); });
    events.listen<BVEvents::ApplicationWillEnterForeground>([&](const auto&) { note("foreground"); });
    launch();
    brenlib::Validator& validator = *BVApplication::shared()->getDirectorValidator();
    // While the director runs, the work is done within the call and 0 is returned, as there is
    // nothing left to erase.
    EXPECT_EQ(validator.push([&] { note("at once"); }), 0u);

    enterBackground();
    enterBackground();
    EXPECT_EQ(validator.push([&] { note("first"); }), 1u);
    validator.erase(validator.push([&] { note("erased"); }));
    // Numbers are not reused: the erased entry had 2, so this one gets 3.
    EXPECT_EQ(validator.push([&] { note("last"); }), 3u);
    enterForeground();
    enterForeground();
    // The background event arrives before the director stops, and the foreground event before it
    // runs again. Deferred work waits until it is running, then goes in the order of pushing. Each
    // doubled call leaves one entry.
    EXPECT_EQ(log, (Log{"at once running", "background running", "foreground stopped", "first running",
                        "last running"}));
}

TEST_F(StartUpTest, TheTemporaryFolderStartsEmptyAndHandlersSurroundTheServices) {
    inEarlierRun([&] {
        launch();
        BVUserData::shared()->setInt("score", 80, true);
        writeFile(writablePath("temp/left/over"), "half a download");
    });
    std::vector<int> seen;
    const auto look = [&] { seen.push_back(BVUserData::shared()->getInt("score", 0)); };
    // Added first, yet it runs last: the handler before initialization sees the default 0, and the
    // one after it sees the stored 80.
    BVInitializer::shared()->addPostInitialization(look);
    BVInitializer::shared()->addPreInitialization(look);
    // A kill may leave a package half unpacked, of thousands of files: the launching thread leaves them.
    std::mutex mutex;
    std::set<std::thread::id> removers;
    files().setFaultHook([&](engine::FileUtils::Operation operation, const std::string& path) {
        // The hook is called on whichever thread does the removing, so the set needs a lock.
        const std::lock_guard lock(mutex);
        if (operation == engine::FileUtils::Operation::Remove && path.starts_with(writablePath("temp")))
            removers.insert(std::this_thread::get_id());
        // False lets the operation go ahead, while true makes it fail.
        return false;
    });
    launch();
    EXPECT_EQ(seen, (std::vector{0, 80}));
    EXPECT_TRUE(files().isDirectoryExist(writablePath("temp")));
    EXPECT_FALSE(files().isDirectoryExist(writablePath("temp/left")));
    // The old content is out of its place as soon as the launch returns, but deleting it goes on
    // in another thread, so the folder becomes empty a little later.
    EXPECT_TRUE(waitFor([&] { return files().listFiles(writablePath("temp")).empty(); }));
    // Taken out before the set is read without its lock, and before the locals the hook refers to
    // go away.
    files().setFaultHook({});
    EXPECT_EQ(removers.size(), 1u);
    EXPECT_FALSE(removers.contains(std::this_thread::get_id()));
}

TEST_F(StartUpTest, AnInstallationThatAKillBrokeOffIsCompletedEvenWhenTheFirstTryFails) {
    using Operation = engine::FileUtils::Operation;
    const std::string folder = writablePath("skins/pack/");
    const std::vector<std::string> names{"a", "b", "c"};
    const auto countNew = [&] {
        return std::ranges::count_if(names,
                                     [&](const auto& name) { return readFile(folder + name) == "new"; });
    };
    const int status = runInOwnProcess([&] {
        launch();
        std::vector<std::pair<std::string, std::string>> entries;
        writeFile(dataPath("new"), "new");
        for (const std::string& name : names) {
            writeFile(folder + name, "old");
            entries.emplace_back(dataPath("new"), name);
        }
        ASSERT_TRUE(BVZip::zip(entries, dataPath("package.zip")));
        // Killed once the first file is in place.
        int renames = 0;
        files().setFaultHook([&](Operation operation, const std::string& path) {
            // The count goes up last, so it covers renames into this folder alone. The kill comes
            // before the second one takes place: of the three files, one is new.
            if (operation == Operation::Rename && path.starts_with(folder) && ++renames == 2)
                std::raise(SIGKILL);
            return false;
        });
        BVPackage::install(dataPath("package.zip"), folder);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(countNew(), 1);

    // Every rename into the folder fails during this start, so nothing more arrives. What was
    // unpacked has to survive the failed try, or the launch below would have nothing to complete
    // from.
    inEarlierRun([&] {
        files().setFaultHook([&](Operation operation, const std::string& path) {
            return operation == Operation::Rename && path.starts_with(folder);
        });
        launch();
        files().setFaultHook({});
        EXPECT_EQ(countNew(), 1);
    });
    launch();
    EXPECT_EQ(countNew(), 3);
}

TEST_F(StartUpTest, AnInstallationThatBrokeOffLandsBeforeTheNextOneOfItsFolderAndNeverOverIt) {
    using Operation = engine::FileUtils::Operation;
    const std::vector<std::string> names{"a", "b", "c"};
    // Files move in the order in which the folder lists them.
    const auto versions = [&](const std::string& folder) {
        // A sorted collection, so the result tells how many files have each version and not which:
        // "v0 v0 v1 " whichever file came first. Each version is followed by a space, the last one
        // too.
        std::multiset<std::string> found;
        for (const std::string& name : names) found.insert(readFile(folder + name));
        std::string listed;
        for (const std::string& version : found) listed += version + " ";
        return listed;
    };
    const auto install = [&](const std::string& folder, const std::string& version) {
        std::vector<std::pair<std::string, std::string>> entries;
        writeFile(dataPath(version), version);
        for (const std::string& name : names) entries.emplace_back(dataPath(version), name);
        EXPECT_TRUE(BVZip::zip(entries, dataPath(version + ".zip")));
        return BVPackage::install(dataPath(version + ".zip"), folder);
    };
    // Each child process counts in its own copy of this variable, so the count starts from 0 again
    // in the next child.
    int renames = 0;
    const auto killAtSecondFile = [&](const std::string& folder) {
        // The hook stays in place after this call returns, so it keeps its own copy of the
        // folder's name.
        files().setFaultHook([&, folder](Operation operation, const std::string& path) {
            if (operation == Operation::Rename && path.starts_with(folder) && ++renames == 2)
                std::raise(SIGKILL);
            return false;
        });
    };
    // A first installation is killed, and the start after cannot complete it. Then the same folder is
    // installed again, to the end or until a kill.
    const struct {
        const char* folder;
        bool killed;
    } cases[] = {{"skins/whole/", false}, {"skins/killed/", true}};
    for (const auto& [name, killed] : cases) {
        const std::string folder = writablePath(name);
        const int first = runInOwnProcess([&] {
            launch();
            for (const std::string& file : names) writeFile(folder + file, "v0");
            killAtSecondFile(folder);
            install(folder, "v1");
        });
        ASSERT_TRUE(WIFSIGNALED(first) && WTERMSIG(first) == SIGKILL) << name;
        const int second = runInOwnProcess([&] {
            // Set before the launch, so that start cannot finish the first installation and its
            // remains are still waiting when the second one begins.
            files().setFaultHook([&](Operation operation, const std::string& path) {
                return operation == Operation::Rename && path.starts_with(folder);
            });
            launch();
            files().setFaultHook({});
            EXPECT_EQ(versions(folder), "v0 v0 v1 ");
            if (killed) killAtSecondFile(folder);
            // With the kill armed, this call never returns and the check below it is not reached.
            EXPECT_TRUE(install(folder, "v2"));
            EXPECT_EQ(versions(folder), "v2 v2 v2 ");
        });
        // A wait status is the bare signal number for a process killed without a core dump, and 0
        // for one that ended normally with code 0, so it can be compared directly.
        EXPECT_EQ(second, killed ? SIGKILL : 0) << name;
    }
    launch();
    // In the first folder the remains of v1 must not land over the finished v2. In the second,
    // this launch has to complete the v2 that was cut off.
    for (const auto& [name, killed] : cases) EXPECT_EQ(versions(writablePath(name)), "v2 v2 v2 ") << name;
}

TEST_F(StartUpTest, LeftoversOfEarlierBuildsLandOldestFirstAndBeforeTheNumberedOnes) {
    const std::string folder = writablePath("skins/pack/");
    // Lays out an unfinished installation by hand: the new files under "new", and a "target" file
    // that names the folder they belong in. The age of that file is set back by the given hours.
    const auto leave = [&](const std::string& name, const std::string& version, int hoursAgo) {
        const std::string work = writablePath("temp/" + name + "/");
        writeFile(work + "new/a", version);
        writeFile(work + "target", "skins/pack");
        std::filesystem::last_write_time(
            work + "target", std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    writeFile(folder + "a", "v0");
    leave("package_f0c4c86e-4c8b-4fd4-9d46-3c3c8e0a9b1d", "v1", 2);
    leave("package_0b7f2a31-94d6-4c5e-8e0f-6d2d1f7c5a40", "v2", 1);
    // By its time this is the oldest of the three, so ordering by time alone would land it first
    // and leave v2 in place. Being numbered, it must land last.
    leave("package-00000000000000000001", "v3", 3);
    launch();
    EXPECT_EQ(readFile(folder + "a"), "v3");
}

TEST_F(StartUpTest, WhatAKilledRunWasWritingIsSweptAwayAndWhatIsUnderWayIsNot) {
    const auto serving = [](support::TestServer& server) {
        // The server sends part of the body and then holds the rest until release(), which keeps a
        // download under way for as long as a test needs.
        server.serve("/picture",
                     {.body = "0123456789", .delivery = support::TestServer::Delivery::HeldHalfway});
    };
    const auto download = [&](const std::string& name) {
        BVDownloader::shared()->downloadFile("http://content.localhost/picture", writablePath(name), {}, {});
        // Returns once the partial file exists, so the caller knows that the download has really
        // begun.
        EXPECT_TRUE(waitFor([&] { return files().isFileExist(writablePath(name + "_downloading")); }));
    };
    const auto pieces = [] {
        // Unfinished downloads end in "_downloading" and unfinished writes in ".part".
        std::vector<std::string> found;
        for (const std::string& path : files().listFilesRecursively(writablePath())) {
            if (path.ends_with("_downloading") || path.ends_with(".part")) found.push_back(path);
        }
        return found;
    };
    const auto write = [](const std::string& name) {
        auto writer = std::make_unique<engine::FileWriter>(writablePath(name));
        EXPECT_TRUE(writer->append(std::vector<uint8_t>(10, 'x')));
        return writer;
    };
    // It ends as a kill would: no writer gets to clean up. Its server is its own, since a process that forks
    // must have no other threads, which could hold a lock that the child then waits on for ever.
    inEarlierRun([&] {
        support::TestServer server;
        serving(server);
        launch({"--service", server.address()});
        writeFile(writablePath("images/whole.png"), "kept");
        download("images/cut.png");
        // Gives up the writer without destroying it, so its partial file stays behind.
        write("db/tbx_kit_list.db").release();
        EXPECT_EQ(pieces().size(), 2u);
    });

    support::TestServer server;
    serving(server);
    launch({"--service", server.address()});
    EXPECT_EQ(pieces(), std::vector<std::string>{});
    EXPECT_EQ(readFile(writablePath("images/whole.png")), "kept");

    download("images/late.png");
    // Kept in a variable so that the writer is still alive, and its file in use, when leftovers
    // are removed.
    const auto writing = write("db/late");
    BVDownloader::shared()->removeLeftovers();
    // Both the download and the write are in progress now, so the same sweep that cleared the
    // folders at launch must pass them by.
    EXPECT_EQ(pieces().size(), 2u);
    EXPECT_TRUE(writing->commit());
    server.release();
    EXPECT_TRUE(waitUntil([&] { return files().isFileExist(writablePath("images/late.png")); }));
    EXPECT_EQ(readFile(writablePath("images/late.png")), "0123456789");
    EXPECT_EQ(readFile(writablePath("db/late")), std::string(10, 'x'));
}

TEST_F(StartUpTest, TabletsKeepTheDesignWidthAndPhonesItsHeight) {
    const struct {
        const char* size;
        bool tablet;
        engine::Size window;
    } cases[] = {{"1920x1080", false, {1280, 720}},
                 {"2400x1080", false, {1600, 720}},
                 {"1024x768", true, {1280, 960}}};
    for (const auto& screen : cases) {
        inEarlierRun([&] {
            launch({"--size", screen.size});
            EXPECT_EQ(Brenlib::shared()->isTablet(), screen.tablet);
            EXPECT_FLOAT_EQ(Director::shared().getWinSize().width, screen.window.width);
            EXPECT_FLOAT_EQ(Director::shared().getWinSize().height, screen.window.height);
        });
    }
}

TEST_F(StartUpTest, ABrokenConfigurationGivesTheDefaults) {
    setAsset("config/app.json", "{\"title\": ");
    launch({"--size", "900x600"});
    const BVAppConfig& config = *Brenlib::shared()->getAppConfig();
    EXPECT_EQ(config.getTitle(), "Brenvik Application");
    EXPECT_TRUE(config.getUsesCocos());
    // With no usable configuration the window has the size of the screen, without scaling to a
    // design size.
    EXPECT_EQ(Director::shared().getWinSize(), (engine::Size{900, 600}));
    EXPECT_EQ(files().getSearchPaths(), Log{"ui/hd"});

    // The "fairygui" flag alone gives a fixed height. Once a policy is named that choice no longer
    // applies, and the unknown name "stretch" gives NoBorder.
    const std::pair<const char*, ResolutionPolicy> policies[] = {
        {R"({"resolution_policy": "show_all"})", ResolutionPolicy::ShowAll},
        {R"({"fairygui": true})", ResolutionPolicy::FixedHeight},
        {R"({"fairygui": true, "resolution_policy": "stretch"})", ResolutionPolicy::NoBorder},
    };
    for (const auto& [text, policy] : policies) {
        BVJson::Document json;
        ASSERT_TRUE(BVJson::parse(text, json));
        EXPECT_EQ(BVAppConfig::create(json)->getResolutionPolicy(), policy) << text;
    }
}

}  // namespace
