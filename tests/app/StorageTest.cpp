// All that the app keeps, under a failing disk and under kills. Each run of the app is a process of its own:
// it checks what the run before has left, and then saves the next version of everything.

#include <sys/mman.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <optional>
#include <random>
#include <thread>

#include "Downloaders/TBXClassesDownloader.h"
#include "app/LongRun.h"
#include "brenlib/Misc/BVZip.h"
#include "support/PadsScreenTest.h"
#include "support/TestServer.h"

using namespace tbx;
using support::Sound;

namespace {

/// Versions count from 1.
constexpr int kNothing = 0;
/// Neither one version nor another.
constexpr int kTorn = -1;

constexpr char kCourse[] = "course-first-beats";
constexpr char kConfirm[] = "n26.n27.n32";
const std::vector<std::string> kKitFiles{"config.json", "kick.ogg", "snare.ogg"};
const std::vector<std::string> kCourseFiles{"class_0.ogg", "class_1.ogg", "class_2.ogg"};

class StorageTest : public support::PadsScreenTest {
protected:
    /// One thing that the app keeps.
    struct Store {
        const char* name;
        /// Calls `_beforeSave`, saves that version as the app does, and tells whether it passed for done.
        std::function<bool(int version)> save;
        /// The version that the app has found.
        std::function<int()> read;
    };

    /// In memory that all runs share.
    struct Progress {
        int attempted = kNothing;
        int confirmed = kNothing;
        /// The take whose save the user has asked for, and not seen fail.
        int tapped = kNothing;
    };
    struct Ledger {
        std::array<Progress, 6> stores;
        int faults = 0;
    };

    // The catalog and the scores come last: the others' saves would mend them in passing.
    const std::array<Store, 6> _stores{{
        {"a new recording", [this](int version) { return saveTake(numbered("Take", version), version); },
         [] { return newest([](int version) { return readTake(numbered("Take", version)); }); }},
        {"a recording under a taken name", [this](int version) { return saveTake("Again", version); },
         [] { return readTake("Again"); }},
        {"a new kit", [this](int version) { return installKit(version); },
         [] { return newest([](int version) { return readFolder(kitFolder(version), kKitFiles); }); }},
        {"an update of a course", [this](int version) { return installCourse(version); },
         [] { return readFolder(paths().getDrumClassesPath(course()), kCourseFiles); }},
        {"the catalog", [this](int version) { return fetchCatalog(version); }, readCatalog},
        {"the scores", [this](int version) { return saveScore(version); }, readScore},
    }};

    void SetUp() override {
        void* memory =
            ::mmap(nullptr, sizeof(Ledger), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        _ledger = new (memory) Ledger;
    }

    /// Starts the app, which must have all that passed for saved, and at most the save under way besides.
    void start() {
        _server.emplace();
        open({"--service", _server->address()});
        EXPECT_GT(gainOfHit(DrumId::Snare), 0);
        // The start keeps the takes that the last run could not.
        finishBackgroundWork();
        for (size_t i = 0; i < _stores.size(); ++i) {
            Progress& progress = _ledger->stores[i];
            const int found = _stores[i].read();
            EXPECT_TRUE(found == progress.confirmed || found == progress.attempted)
                << _stores[i].name << ": found " << found << " after " << progress.confirmed
                << " was saved and " << progress.attempted << " tried";
            // A kill before the take has moved at all leaves it where the recorder put it.
            if (progress.tapped == progress.attempted && found != progress.attempted) {
                EXPECT_EQ(readTemporaryTake(), progress.attempted) << _stores[i].name << " lost its take";
            }
            progress.confirmed = progress.attempted = found;
            progress.tapped = kNothing;
        }
        // Before a kill can hide it.
        std::fflush(nullptr);
        if (HasFailure()) ::_exit(EXIT_FAILURE);
    }

    /// Saves the next version of each store, with its `failing`th file operation failing; 0 fails none.
    void saveAll(int failing = 0) {
        if (failing) _beforeSave = [failing] { failFileOperation(failing); };
        for (size_t i = 0; i < _stores.size(); ++i) {
            Progress& progress = _ledger->stores[i];
            _saving = &progress;
            const bool saved = _stores[i].save(progress.attempted = progress.confirmed + 1);
            if (saved) progress.confirmed = progress.attempted;
            if (!saved && !fileOperationFailed())
                throw std::runtime_error(_stores[i].name + std::string(" failed"));
            _ledger->faults += fileOperationFailed();
            if (failing) failFileOperation(0);
        }
    }

    /// Ends this process `delay` after it begins its `n`th file operation, on whichever thread.
    static void killAtFileOperation(int n, std::chrono::microseconds delay) {
        files().setFaultHook([left = std::make_shared<std::atomic<int>>(n), delay](auto, const std::string&) {
            if (--*left != 0) return false;
            if (delay.count() == 0) std::raise(SIGKILL);
            std::thread([delay] {
                std::this_thread::sleep_for(delay);
                std::raise(SIGKILL);
            }).detach();
            return false;
        });
    }

    Ledger* _ledger = nullptr;

private:
    static std::string numbered(const std::string& name, int version) {
        return name + std::to_string(version);
    }

    /// For a store that keeps each version beside the earlier ones, which must all be whole.
    static int newest(const std::function<int(int version)>& read) {
        int version = 1;
        while (read(version) == version) ++version;
        return read(version) == kNothing ? version - 1 : kTorn;
    }

    // Recordings. A take tells its version by its length, and every other one lasts over a second.

    bool saveTake(const std::string& name, int version) {
        tap("btnRecording");
        Sound::pull(version % 2 * Sound::kRate + version);
        tap("btnRecording");
        advance(0.3f);
        find("textField.text1")->setText(name);
        const bool taken = files().isFileExist(paths().getRecordingJsonPath(name));

        _beforeSave();
        _saving->tapped = version;
        tap("btnSave");
        if (taken) tap(kConfirm);
        finishBackgroundWork();
        if (screens() == "ScreenPads") return true;
        // Told that it failed, the user leaves the take.
        _saving->tapped = kNothing;
        pressBack();
        return false;
    }

    static int readTemporaryTake() {
        return Sound::read(paths().getTempRecordFilePath()).frames() % Sound::kRate;
    }

    static int readTake(const std::string& name) {
        const std::string record = paths().getRecordingJsonPath(name);
        const std::string audio = paths().getRecordingFilePath(name, ".flac");
        if (!files().isFileExist(record) && !files().isFileExist(audio)) return kNothing;
        const int frames = Sound::read(audio).frames();
        const std::string duration = numbered("\"00:0", frames / Sound::kRate);
        return frames > 0 && readFile(record).find(duration) != std::string::npos ? frames % Sound::kRate
                                                                                  : kTorn;
    }

    // Packages. Each of their files holds the version.

    static DrumClass* course() { return app().getDatabase()->getDrumLessons(kCourse); }

    static PadsKit* makeKit(int version) {
        auto* kit = engine::create<PadsKit>();
        kit->setId("spare");
        kit->setName(numbered("Spare", version));
        return kit;
    }
    static std::string kitFolder(int version) { return paths().getKitPath(makeKit(version)); }

    void servePackage(const std::string& path, const Texts& names, int version) {
        writeFile(dataPath("version"), std::to_string(version));
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& name : names) entries.emplace_back(dataPath("version"), name);
        EXPECT_TRUE(BVZip::zip(entries, dataPath("package.zip")));
        _server->serve(path, {readFile(dataPath("package.zip"))});
    }

    bool installKit(int version) {
        servePackage("/public/kits/spare/Sounds.zip", kKitFiles, version);
        KitDownloader downloader;
        return download(downloader.addSucessListener([this] { _downloaded = true; }), makeKit(version));
    }

    bool installCourse(int version) {
        servePackage(std::string("/public/classes/") + kCourse + "/package.zip", kCourseFiles, version);
        ClassesDownloader downloader;
        return download(downloader.addSuccessListener([this] { _downloaded = true; }), course());
    }

    bool download(auto& downloader, auto* record) {
        _downloaded.reset();
        _beforeSave();
        downloader.addErrorListener([this] { _downloaded = false; }).download(record);
        EXPECT_TRUE(waitUntil([this] { return _downloaded.has_value(); }));
        return _downloaded.value();
    }

    static int readFolder(const std::string& folder, const Texts& names) {
        const std::string version = readFile(folder + "/" + names.front());
        for (const std::string& name : names) {
            if (readFile(folder + "/" + name) != version) return kTorn;
        }
        return std::atoi(version.c_str());
    }

    // The catalog and the scores. Neither tells the user of a save, so only one without a fault counts.

    bool fetchCatalog(int version) {
        const std::string number = std::to_string(version);
        _server->serve("/api/fetch",
                       {R"({"timestamp":)" + number + R"(,"kits":[{"id":"new","name":")" + number + "\"}]}"});
        _beforeSave();
        app().updateKits();
        EXPECT_TRUE(waitUntil([&] { return app().getDatabase()->getFetchTimestamp() == version; }));
        return !fileOperationFailed();
    }

    static int readCatalog() {
        if (!kit(kStudio) || !kit(kArena)) return kTorn;
        if (!kit("new")) return kNothing;
        const int version = std::stoi(kit("new")->getName());
        return app().getDatabase()->getFetchTimestamp() == version ? version : kTorn;
    }

    bool saveScore(int version) {
        _beforeSave();
        app().scoreDrumLesson(course(), 0, static_cast<float>(version));
        return !fileOperationFailed();
    }

    static int readScore() {
        if (files().isFileExist(writablePath("user_data.dat.bad"))) return kTorn;
        return std::max(kNothing, static_cast<int>(app().getDrumLessonScore(course(), 0)));
    }

    std::function<void()> _beforeSave = [] {};
    Progress* _saving = nullptr;
    std::optional<bool> _downloaded;
    std::optional<support::TestServer> _server;
};

TEST_F(StorageTest, WhicheverFileOperationFailsTheNextStartFindsTheOldStateOrTheNew) {
    int failing = 0;
    do {
        _ledger->faults = 0;
        ASSERT_NO_FATAL_FAILURE(inEarlierRun([&] {
            start();
            saveAll(failing);
        })) << "around operation "
            << failing;
    } while (failing++ == 0 || _ledger->faults > 0);
    EXPECT_GT(failing, 15);
    start();
}

TEST_F(StorageTest, AfterAKillAtAnyMomentTheNextStartFindsEverythingWhole) {
    // The first start, and some two rounds of saves.
    constexpr int kLatestOperation = 330;
    constexpr int kLongestDelayMicroseconds = 2000;
    constexpr int kKillsOfAnInstallation = 20;

    std::mt19937 random(runSetting("ZEMBRAK_SEED", 1));
    for (int kill = 0; kill < runSetting("ZEMBRAK_KILLS", 12); ++kill) {
        if (kill % kKillsOfAnInstallation == 0) {
            if (kill > 0) inEarlierRun([this] { start(); });
            files().removeDirectory(writablePath());
            files().createDirectory(writablePath());
            *_ledger = {};
        }
        // Every other kill falls between two operations, and the rest into one, or wherever they may.
        const int operation = 1 + random() % kLatestOperation;
        const std::chrono::microseconds delay(kill % 2 * (random() % kLongestDelayMicroseconds));
        const int status = runInOwnProcess([&] {
            killAtFileOperation(operation, delay);
            start();
            while (!HasFailure()) saveAll();
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run after kill " << kill;
    }
    start();
}

}  // namespace
