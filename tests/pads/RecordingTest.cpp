// From the record button to a recording on the device.

#include <sys/resource.h>

#include <atomic>
#include <thread>

#include "Audio/TBXPadsInstrument.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Scenes/TBXSaveRecordingScene.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Misc/BVDateTimeFormatter.h"
#include "brenlib/Misc/BVPath.h"
#include "engine/AsyncTaskPool.h"
#include "engine/FileUtils.h"
#include "support/PadsScreenTest.h"
#include "ui/Button.h"

using namespace tbx;
using support::Sound;

namespace {

// Lies outside the page indexes that `prompt` returns, so a hidden dialog cannot be mistaken for
// one of its styles.
constexpr int kNoPrompt = -1;
constexpr char kConfirm[] = "n26.n27.n32";
constexpr char kCancel[] = "n26.n27.n31";
// One step of a 16-bit sample at full scale 1. Comparisons allow two steps, about 0.00006, for
// what is lost in storing the audio.
constexpr float kSixteenBitStep = 1.0f / 32767;

class RecordingTest : public support::PadsScreenTest {
protected:
    /// Ends on the save scene. Gives what was heard.
    Sound record(const std::vector<int>& drums, float secondsEach = 0.3f) {
        // Only the audio between the two taps is collected, so it can be compared with the saved
        // file sample by sample and by length. The pause after the second tap lets the save scene
        // come up and is not part of it.
        tap("btnRecording");
        Sound heard;
        for (const int drum : drums) {
            press(pointOn(drum));
            heard.append(advanceWithAudio(secondsEach));
            release(pointOn(drum));
        }
        tap("btnRecording");
        advance(0.3f);
        return heard;
    }

    /// Waits for the files, which move in the background.
    void saveAs(const std::string& name, const std::string& button = "btnSave") {
        find("textField.text1")->setText(name);
        tapAndFinish(button);
    }

    // For every button that starts file work, the dialog's confirm button included: without the
    // wait, checks would look at the recordings while files are still moving.
    void tapAndFinish(const std::string& path) {
        tap(path);
        finishBackgroundWork();
    }

    static int prompt() {
        // The dialog has a style page even while it is hidden, so its visibility is asked first.
        return page("showModalConfirmation") ? find<ui::Component>("n26.n27")->getPage("modalStyle")
                                             : kNoPrompt;
    }

    /// Keeps the queue of file work busy, as a large installation does, until `released`.
    static void holdFileQueue(const std::atomic<bool>& released) {
        // The task spins on a reference. The caller has to set `released` and wait for the
        // background work before the variable goes out of scope, or the queue would stay blocked.
        engine::AsyncTaskPool::shared().enqueue(engine::AsyncTaskPool::Queue::Files, [&released] {
            while (!released) std::this_thread::yield();
        });
    }

    /// Saves the take under `name` and leaves the save scene before the save, which then fails, is done.
    void leaveATakeWhoseSaveFails(const std::string& name) {
        // The order matters: the queue is blocked first so that the save can only wait, the scene
        // is left, and only then is the next file operation set to fail. Armed earlier, the
        // failure could strike something other than the save. `failFileOperation(0)` ends it.
        std::atomic<bool> released = false;
        holdFileQueue(released);
        find("textField.text1")->setText(name);
        tap("btnSave");
        pressBack();
        failFileOperation(1);
        released = true;
        finishBackgroundWork();
        // Proves that the failure did strike. A fatal assertion leaves only this helper, so
        // callers wrap it in `ASSERT_NO_FATAL_FAILURE`.
        ASSERT_TRUE(fileOperationFailed());
        failFileOperation(0);
    }

    static Texts recordingNames() {
        Texts names;
        for (const std::string& path : files().listFiles(writablePath("Recordings")))
            names.push_back(BVPath::lastComponent(path));
        return names;
    }

    /// The names and contents of all that lies among the recordings.
    static std::map<std::string, std::string> recordings() {
        // Keyed by path with the whole content, so comparing two of these maps shows a file that
        // was added, removed or changed.
        std::map<std::string, std::string> found;
        for (const std::string& path : files().listFiles(writablePath("Recordings")))
            found[path] = readFile(path);
        return found;
    }
};

// Runs its tests once for each audio back end, given by name.
class BackEndRecordingTest : public RecordingTest, public testing::WithParamInterface<std::string> {};

TEST_P(BackEndRecordingTest, TheSavedFileHoldsTheHitsOverTheMusicUnderTheTypedName) {
    useAudioBackEnd(GetParam());
    open();
    int announced = 0;
    TokenHolder events;
    events.listen<Event::SoundRecorded>([&](const auto&) { ++announced; });
    tap("btnPlayTutorial");
    // Lets the music run before the take, so that it lies under the recorded hits.
    advanceWithAudio(3);

    const Sound heard = record({DrumId::Kick1, DrumId::HiHatClosed, DrumId::Snare, DrumId::Crash1});
    ASSERT_EQ(screens(), "ScreenPads SaveRecording");
    // Four drums of 0.3 s make 1.2 s, shown in whole seconds.
    EXPECT_EQ(text("textField.text3"), "00:01");
    const std::string proposed = text("textField.text1");
    EXPECT_TRUE(proposed.starts_with("Zembrak_") && proposed.size() == 22) << proposed;

    tap("textField.text1");
    // With the cursor at the end, one Backspace for each byte empties the field, as long as the
    // proposed name is plain ASCII.
    pressKey(engine::KeyCode::End);
    for (size_t i = 0; i < proposed.size(); ++i) pressKey(engine::KeyCode::Backspace);
    // An accent and a dot: the name has to survive as UTF-8, and `.5` must not be taken for an
    // extension and cut off.
    type("Canción 1.5");
    tapAndFinish("btnSave");
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(page("recorder"), 0);

    const std::string audio = writablePath("Recordings/Canción 1.5.flac");
    // Without this, a silent file would match a silent take and the comparison below would prove
    // nothing.
    EXPECT_GT(heard.rms(), 0.02);
    EXPECT_LT(Sound::read(audio).differenceFrom(heard), 2 * kSixteenBitStep);
    // Compared as a whole text, so the order of the fields and the lack of spaces count too.
    EXPECT_EQ(readFile(writablePath("Recordings/Canción 1.5.json")),
              R"({"name":"Canción 1.5","date":")" + BVDateTimeFormatter::currentDate() +
                  R"(","duration":"00:01","filePath":")" + audio + R"("})");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(reported("rec_kit_saved", "shared"), Texts{"false"});
}

INSTANTIATE_TEST_SUITE_P(, BackEndRecordingTest, testing::Values("juce", "dezedod"),
                         [](const auto& info) { return info.param; });

TEST_F(RecordingTest, TheButtonCountsEachTakeFromZeroAndThePreviewResetsAtItsEnd) {
    open();
    tap("btnRecording");
    // 75.9 s is shown as 01:15: the part of a second is cut off, not rounded up.
    step(75.9f);
    EXPECT_EQ(text("btnRecording.n77"), "01:15");
    tap("btnRecording");
    pressBack();

    const Sound heard = record({DrumId::Snare}, 0.5f);
    for (int round = 0; round < 2; ++round) {
        Sound::pullSeconds(3);
        // The take lasts 0.5 s. After 0.3 s it still plays and the button is on; after 0.7 s it
        // has ended and the button is off. The second round shows that it can be played again.
        tap("btnPlay");
        EXPECT_NEAR(advanceWithAudio(0.3f).peak(), heard.peak(), 0.02);
        EXPECT_TRUE(find<ui::Button>("btnPlay")->isSelected());
        advanceWithAudio(0.4f);
        EXPECT_FALSE(find<ui::Button>("btnPlay")->isSelected());
    }
}

TEST_F(RecordingTest, ATakeThatCannotStartLeavesTheButtonOffAndTheNextOneWorks) {
    open();
    BVAudioEngine* audio = BVApplication::shared()->getAudioEngine();
    // The take cannot start while the audio engine is paused, and the button must not show a
    // recording that does not exist.
    audio->pause();
    tap("btnRecording");
    EXPECT_EQ(page("recorder"), 0);
    audio->resume();

    // Creates a directory with the very name of the temporary recording, so no file can be opened
    // there.
    writeFile(writablePath("TempFiles/recordTemp.flac/in the way"), "");
    tap("btnRecording");
    EXPECT_FALSE(find<ui::Button>("btnRecording")->isSelected());
    // A stop without a running take must not lead to the save scene.
    BVEventBus::shared()->post(Event::StopRecording{});
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_TRUE(reported("rec_kit_started").empty());

    // Clears the way; the two failed starts must not have left anything behind that spoils this
    // one.
    files().removeDirectory(writablePath("TempFiles/recordTemp.flac"));
    record({DrumId::Snare});
    saveAs("Second try");
    EXPECT_FALSE(Sound::read(writablePath("Recordings/Second try.flac")).isSilent());
}

TEST_F(RecordingTest, NamesThatNoFileCanHaveAreRefusedAndDiscardingAsksFirst) {
    open();
    record({DrumId::Snare});
    // The separators and dots would lead out of the folder or name no file. The explicit length 3
    // keeps the zero byte, at which a C string would end. 251 letters and a five-letter extension
    // make 256 bytes, one more than common file systems allow.
    for (const std::string& name :
         Texts{"", "a/b", "../db/kits", "..", ".", "a\\b", "a\nb", {"a\0b", 3}, std::string(251, 'x')}) {
        saveAs(name);
        ASSERT_EQ(prompt(), name.empty() ? SaveRecordingScene::EMPTY_NAME : SaveRecordingScene::INVALID_NAME)
            << name;
        tap(kConfirm);
    }
    EXPECT_TRUE(recordings().empty());

    // A tap beside the dialog means to discard, and that asks first. Cancelling keeps the take,
    // which is then saved.
    tap(engine::Vec2{40, 40});
    EXPECT_EQ(prompt(), SaveRecordingScene::DISCARD);
    tap(kCancel);
    // The longest name that fits: 250 + 5 = 255 bytes. The save makes two files, the audio and its
    // JSON record.
    saveAs(std::string(250, 'x'));
    EXPECT_EQ(recordings().size(), 2u);
}

TEST_F(RecordingTest, ARecordingIsReplacedOnlyWhenTheUserSaysSoAndSharedOnlyOnceItIsKept) {
    open();
    record({DrumId::Snare});
    saveAs("Take");
    const auto first = recordings();

    record({DrumId::Crash1});
    saveAs("Take", "btnSaveShare");
    EXPECT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS);
    tap(kCancel);
    // A refused replacement leaves both files exactly as they were.
    EXPECT_EQ(recordings(), first);
    // Differs from `Take` only in case and counts as another recording, so no question comes and
    // two files become four.
    saveAs("take");
    EXPECT_EQ(recordings().size(), 4u);
    EXPECT_TRUE(journal().find("share").empty());

    const Sound heard = record({DrumId::Floor});
    saveAs("Take", "btnSaveShare");
    tapAndFinish(kConfirm);
    EXPECT_LT(Sound::read(writablePath("Recordings/Take.flac")).differenceFrom(heard), 2 * kSixteenBitStep);
    // Two taps on the share button but one share: the cancelled one shared nothing.
    ASSERT_EQ(journal().find("share").size(), 1u);
    EXPECT_TRUE(journal().mentions("Recordings/Take.flac"));
    // One entry for each save that went through. The cancelled attempt is missing, and the last is
    // the replacement that was shared.
    EXPECT_EQ(reported("rec_kit_saved", "shared"), (Texts{"false", "false", "true"}));

    // Deleting a recording takes its audio and leaves its record, and the list no longer shows it.
    files().removeFile(writablePath("Recordings/take.flac"));
    record({DrumId::Snare});
    saveAs("take");
    EXPECT_EQ(screens(), "ScreenPads") << "without asking: no recording of that name is left";
    // The record alone does not reserve the name, so the save brings the audio back beside it.
    EXPECT_TRUE(files().isFileExist(writablePath("Recordings/take.flac")));
}

TEST_F(RecordingTest, ATakeThatOutgrowsTheDiskSaysSoAndKeepsItsBeginning) {
    open();
    rlimit fileSize{};
    ::getrlimit(RLIMIT_FSIZE, &fileSize);
    // Caps each file that this process writes at 100,000 bytes, less than the four seconds of
    // crash need. The hard limit stays as it was, since otherwise the soft one could not be raised
    // again afterwards.
    const rlimit nearlyFull{100'000, fileSize.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &nearlyFull);
    const Sound heard = record(std::vector<int>(8, DrumId::Crash1), 0.5f);
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    screenshot("take-cut-short");
    ASSERT_EQ(prompt(), SaveRecordingScene::CUT_SHORT);

    tap(kConfirm);
    saveAs("Take");
    const Sound kept = Sound::read(writablePath("Recordings/Take.flac"));
    // What was written before the limit can still be saved: shorter than what was heard, but not
    // silent.
    EXPECT_FALSE(kept.isSilent());
    EXPECT_LT(kept.frames(), heard.frames());

    advance(0.3f);
    // The warning belongs to the cut take alone; the next take must open its save scene without
    // it.
    record({DrumId::Snare});
    EXPECT_EQ(prompt(), kNoPrompt);
}

TEST_F(RecordingTest, WhicheverWriteFailsTheTakeStaysAndTheRecordingsAreAsTheyWere) {
    open();
    // The second round overwrites what the first has kept, with a take of another length.
    for (const float seconds : {0.3f, 1.2f}) {
        const auto before = recordings();
        const size_t saves = reported("rec_kit_saved").size();
        const Sound heard = record({DrumId::Snare}, seconds);
        int failures = 0;
        // Each turn lets one operation further on fail: first the first, then the second, until a
        // save gets through. So every step whose failure stops the save is tried in turn.
        while (true) {
            failFileOperation(failures + 1);
            saveAs("Take");
            // In the second round the name is taken, so the replacement has to be confirmed before
            // any file moves.
            if (!before.empty()) tapAndFinish(kConfirm);
            if (screens() == "ScreenPads") break;
            ASSERT_EQ(prompt(), SaveRecordingScene::SAVE_FAILED);
            // A failed save is undone completely, in the second round with the old recording back
            // in its place.
            ASSERT_EQ(recordings(), before) << "operation " << failures + 1;
            ASSERT_EQ(reported("rec_kit_saved").size(), saves);
            // Ends the loop if a save fails however far on the failure is placed.
            ASSERT_LT(++failures, 50);
            // Closes the message. The take is still there, and the next turn saves the same one
            // again.
            tap(kConfirm);
        }
        failFileOperation(0);
        // Guards against a failure that does not reach the save: the loop would then end at once
        // without having tried anything.
        EXPECT_GT(failures, 4);
        EXPECT_EQ(Sound::read(writablePath("Recordings/Take.flac")).frames(), heard.frames());
    }
}

TEST_F(RecordingTest, WhileATakeIsKeptTheKitSoundsAndTheSceneShowsItIsBusy) {
    open();
    const Sound heard = record({DrumId::Snare});
    // Holds the worker at the moment that the take reaches the recordings.
    std::atomic<bool> held = false;
    std::atomic<bool> released = false;
    // Returning true makes an operation fail and false lets it go on, so this hook only delays the
    // link. It runs on the worker, and the atomics tell the test when the worker has arrived and
    // tell the worker when to go on.
    files().setFaultHook([&](engine::FileUtils::Operation operation, const std::string& path) {
        if (operation != engine::FileUtils::Operation::Link || !path.ends_with("Take.flac")) return false;
        held = true;
        while (!released) std::this_thread::yield();
        return false;
    });
    find("textField.text1")->setText("Take");
    tap("btnSave");
    ASSERT_TRUE(waitFor([&] { return held.load(); }));

    auto* saving = scenes().getScene<SaveRecordingScene>();
    EXPECT_TRUE(saving->isSaving());
    // A second tap during the save must do nothing; the single report at the end shows that it did
    // not.
    tap("btnSave");
    // Played through the instrument, because the save scene lies over the drums.
    controller().getDrumsManager()->getPadsInstrument()->play(app().getPads(kit(kStudio)).front()->getName());
    EXPECT_GT(advanceWithAudio(0.3f).rms(), 0.02);
    EXPECT_EQ(screens(), "ScreenPads SaveRecording");
    screenshot("save-busy");
    EXPECT_TRUE(recordings().empty());

    // Must come before the wait below, which could not end while the worker spins in the hook.
    released = true;
    finishBackgroundWork();
    // Removes the hook before the locals that it refers to go out of scope.
    files().setFaultHook({});
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_LT(Sound::read(writablePath("Recordings/Take.flac")).differenceFrom(heard), 2 * kSixteenBitStep);
    EXPECT_EQ(reported("rec_kit_saved").size(), 1u);
}

TEST_F(RecordingTest, ATakeLeftWhileItsSaveWaitsIsKeptAndTheNextCannotTakeItsName) {
    open();
    const Sound first = record({DrumId::Snare});
    std::atomic<bool> released = false;
    holdFileQueue(released);
    find("textField.text1")->setText("Take");
    tap("btnSave");
    ASSERT_TRUE(scenes().getScene<SaveRecordingScene>()->isSaving());
    // Leaving while the save waits does not discard the take, which is kept once the queue moves
    // on.
    pressBack();
    ASSERT_EQ(screens(), "ScreenPads");

    const Sound second = record({DrumId::Crash1}, 1.2f);
    find("textField.text1")->setText("Take");
    tap("btnSave");
    // Nothing is in the folder yet, so the names of waiting takes have to be checked as well as
    // the files.
    EXPECT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS) << "the take on its way has that name";
    tap(kCancel);
    released = true;
    // The queue runs again, so by the end of this call both the waiting take and this one are
    // kept.
    saveAs("Second");

    EXPECT_EQ(Sound::read(writablePath("Recordings/Take.flac")).frames(), first.frames());
    // 0.3 s is written as 00:00 and 1.2 s as 00:01, so the records show that neither take got the
    // other's details.
    EXPECT_TRUE(readFile(writablePath("Recordings/Take.json")).find("\"00:00\"") != std::string::npos);
    EXPECT_EQ(Sound::read(writablePath("Recordings/Second.flac")).frames(), second.frames());
    EXPECT_TRUE(readFile(writablePath("Recordings/Second.json")).find("\"00:01\"") != std::string::npos);
    EXPECT_EQ(reported("rec_kit_saved").size(), 2u);
}

TEST_F(RecordingTest, ATakeWhoseSaveFailsAfterTheSceneHasGoneIsKeptByTheNextSave) {
    open();
    const Sound first = record({DrumId::Snare});
    ASSERT_NO_FATAL_FAILURE(leaveATakeWhoseSaveFails("Take"));
    EXPECT_TRUE(recordings().empty());

    const Sound second = record({DrumId::Crash1}, 1.2f);
    saveAs("Take");
    // The save first brings in the take left waiting, and that one now has the name.
    EXPECT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS);
    tap(kCancel);
    saveAs("Other");
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(Sound::read(writablePath("Recordings/Take.flac")).frames(), first.frames());
    EXPECT_EQ(Sound::read(writablePath("Recordings/Other.flac")).frames(), second.frames());
}

TEST_F(RecordingTest, ATakeThatWaitsIsOlderThanTheNextWhateverTheClockSays) {
    // In POSIX the sign is reversed: `UTC-2` is two hours ahead of UTC. Going to `UTC` later
    // therefore sets local time back, and `tzset` makes each change count.
    setenv("TZ", "UTC-2", 1);
    tzset();
    open();
    record({DrumId::Snare});
    ASSERT_NO_FATAL_FAILURE(leaveATakeWhoseSaveFails("Take"));

    // Two hours back, as at the end of summer time.
    setenv("TZ", "UTC", 1);
    tzset();
    const Sound second = record({DrumId::Crash1}, 1.2f);
    saveAs("Take");
    ASSERT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS);
    // Were the takes ordered by local time, the first would seem the newer and could end up over
    // the second. The lengths, 0.3 s and 1.2 s, tell which one stayed.
    tapAndFinish(kConfirm);
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(Sound::read(writablePath("Recordings/Take.flac")).frames(), second.frames());
    EXPECT_EQ(files().listFiles(writablePath("TempFiles/saving")), Texts{});
}

TEST_F(RecordingTest, TakesThatWaitUnderTheNamesOfEarlierBuildsAreKeptFirstInTheOrderThatTheySay) {
    // Three takes share a name, so the last one kept is what remains. The two with a time in front
    // go by their counter, and the numbered one follows them, though its name sorts first and its
    // time of day is earlier. The digit at the end is the length in seconds: `-2` becomes 00:02.
    // The files are written before the app opens, which picks them up at the start.
    for (const auto& [folder, content] :
         std::map<std::string, std::string>{{"20261229171502-000002-1/Take", "second"},
                                            {"20261229171502-000001-1/Take", "first"},
                                            {"20261228100000-000001-3/Old", "old"},
                                            {"0000000001-20261229090000-2/Take", "numbered"}})
        writeFile(writablePath("TempFiles/saving/" + folder + ".flac"), content);
    open();
    finishBackgroundWork();
    EXPECT_EQ(readFile(writablePath("Recordings/Take.flac")), "numbered");
    EXPECT_TRUE(
        readFile(writablePath("Recordings/Take.json")).find(R"("date":"2026-12-29","duration":"00:02")") !=
        std::string::npos);
    // A waiting take with a name of its own is not affected by the others.
    EXPECT_EQ(readFile(writablePath("Recordings/Old.flac")), "old");
    EXPECT_TRUE(
        readFile(writablePath("Recordings/Old.json")).find(R"("date":"2026-12-28","duration":"00:03")") !=
        std::string::npos);
    // Each waiting folder goes once its take is kept or replaced.
    EXPECT_EQ(files().listFiles(writablePath("TempFiles/saving")), Texts{});
}

TEST_F(RecordingTest, AnOlderTakeOfANameThatStillWaitsNeverReplacesTheNewerOne) {
    using Operation = engine::FileUtils::Operation;
    // The older take cannot be kept, twice; or it is kept, but twice its waiting folder cannot go.
    const struct {
        const char* name;
        Operation operation;
        std::string path;
    } cases[] = {{"Take", Operation::Link, "/new/Take.flac"},
                 {"Song", Operation::Remove, "TempFiles/saving/"}};
    open();
    for (const auto& [name, operation, path] : cases) {
        record({DrumId::Snare});
        std::atomic<bool> released = false;
        holdFileQueue(released);
        find("textField.text1")->setText(name);
        tap("btnSave");
        pressBack();

        int failures = 0;
        // `failures` grows only for operations that match, as the conditions before it cut the
        // rest off. The first two matches fail and later ones pass. The hook is set while the
        // queue is held, so the older take's save meets it.
        files().setFaultHook([&](Operation done, const std::string& on) {
            return done == operation && on.find(path) != on.npos && ++failures <= 2;
        });
        const Sound newer = record({DrumId::Crash1}, 1.2f);
        find("textField.text1")->setText(name);
        tap("btnSave");
        ASSERT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS) << name;
        // Only now does the older save run, with the newer one right behind it.
        released = true;
        tapAndFinish(kConfirm);
        // Until the newer is kept.
        for (int tries = 0; screens() != "ScreenPads" && tries < 3; ++tries) {
            ASSERT_EQ(prompt(), SaveRecordingScene::SAVE_FAILED) << name;
            tap(kConfirm);
            saveAs(name);
            ASSERT_EQ(prompt(), SaveRecordingScene::NAME_EXISTS) << name;
            tapAndFinish(kConfirm);
        }
        files().setFaultHook({});
        ASSERT_EQ(screens(), "ScreenPads") << name;

        // The next keep finds all that still waits.
        record({DrumId::Snare});
        // Another name, so that this save can touch the recording in question only by bringing in
        // an older take that still waits.
        saveAs(std::string(name) + " after");
        // The newer take lasts 1.2 s and the older 0.3 s, so the number of frames shows which one
        // has the name.
        EXPECT_EQ(Sound::read(writablePath("Recordings/" + std::string(name) + ".flac")).frames(),
                  newer.frames())
            << name;
        EXPECT_EQ(files().listFiles(writablePath("TempFiles/saving")), Texts{}) << name;
    }
}

TEST_F(RecordingTest, ATakeWhoseSaveFailedIsGoneOnceTheUserDiscardsIt) {
    open();
    const Sound kept = record({DrumId::Snare});
    saveAs("Take");
    // The back key discards at once, while the tap beside the dialog asks first; either way the
    // failed take must be gone for good.
    for (const bool byBackKey : {false, true}) {
        record({DrumId::Crash1}, 1.2f);
        // Fails the replacement that the user has just confirmed, before the recording kept under
        // that name is touched.
        files().setFaultHook([](engine::FileUtils::Operation operation, const std::string& path) {
            return operation == engine::FileUtils::Operation::Link && path.ends_with("/new/Take.flac");
        });
        saveAs("Take");
        tapAndFinish(kConfirm);
        files().setFaultHook({});
        ASSERT_EQ(prompt(), SaveRecordingScene::SAVE_FAILED);
        tap(kConfirm);
        if (byBackKey) {
            pressBack();
        } else {
            tap(engine::Vec2{40, 40});
            ASSERT_EQ(prompt(), SaveRecordingScene::DISCARD);
            tap(kConfirm);
        }
        ASSERT_EQ(screens(), "ScreenPads");
    }
    // A save also brings in takes that still wait, so a discarded one that had been left behind
    // would now replace `Take`.
    record({DrumId::Snare});
    saveAs("Other");
    EXPECT_EQ(Sound::read(writablePath("Recordings/Take.flac")).frames(), kept.frames());
    EXPECT_EQ(files().listFiles(writablePath("TempFiles/saving")), Texts{});
}

TEST_F(RecordingTest, ATakeDiscardedAfterItsSaveAndTheUndoOfThatFailedNeverComesBack) {
    using Operation = engine::FileUtils::Operation;
    const std::string folder = writablePath("Recordings/");
    // Lies outside the recordings and carries their contents from the earlier run to the checks
    // after the restart.
    const std::string before = dataPath("before restart/");
    const Texts kept = {"Kept.flac", "Kept.json"};
    const Texts keptAndSecond = {"Kept.flac", "Kept.json", "Second.flac", "Second.json"};
    // A new name, then that of the recording kept, which the user agrees to replace.
    const struct {
        const char* name;
        bool byBackKey;
    } cases[] = {{"Lost", true}, {"Kept", false}};
    inEarlierRun([&] {
        open();
        record({DrumId::Snare});
        saveAs("Kept");
        const auto keptFiles = recordings();
        for (const auto& [name, byBackKey] : cases) {
            record({DrumId::Crash1}, 1.2f);
            // The second file cannot take its place, and then the first cannot leave it again.
            int intoRecordings = 0;
            // Among the recordings only the second rename fails, when the first file is already in
            // place. From then on whatever touches a `/new/` path fails too, so that first file
            // cannot be moved back and the undo fails as well.
            files().setFaultHook([&](Operation operation, const std::string& path) {
                if (path.starts_with(folder)) return operation == Operation::Rename && ++intoRecordings == 2;
                return intoRecordings >= 2 && path.find("/new/") != std::string::npos;
            });
            saveAs(name);
            if (std::string(name) == "Kept") tapAndFinish(kConfirm);
            files().setFaultHook({});
            ASSERT_EQ(prompt(), SaveRecordingScene::SAVE_FAILED) << name;
            // Confirms that the save was caught halfway; otherwise the discard would have nothing
            // to clear up.
            ASSERT_FALSE(recordings() == keptFiles) << name << ": a file of the take is in place";
            tap(kConfirm);
            if (byBackKey) {
                pressBack();
            } else {
                tap(engine::Vec2{40, 40});
                tap(kConfirm);
            }
            ASSERT_EQ(screens(), "ScreenPads") << name;
            // With the hook gone, discarding finishes the undo: the stray file is removed, or the
            // replaced recording comes back.
            EXPECT_EQ(recordingNames(), kept) << name;
            EXPECT_TRUE(recordings() == keptFiles) << name << ": the kept recording is as it was";
        }
        // The next save looks at what still waits, so it is the first chance for a discarded take
        // to return.
        const Sound second = record({DrumId::Snare}, 0.6f);
        saveAs("Second");
        EXPECT_EQ(recordingNames(), keptAndSecond);
        EXPECT_EQ(readFile(folder + "Kept.flac"), keptFiles.at(folder + "Kept.flac"));
        EXPECT_EQ(Sound::read(folder + "Second.flac").frames(), second.frames());
        EXPECT_EQ(files().listFiles(writablePath("TempFiles/saving")), Texts{});
        // No half-finished folder may stay behind in `temp` either.
        for (const std::string& entry : files().listFiles(writablePath("temp")))
            EXPECT_EQ(entry.find("package-"), std::string::npos) << entry;
        for (const auto& [path, content] : recordings())
            writeFile(before + path.substr(folder.size()), content);
    });

    // The start also brings in waiting takes, which makes it the second chance. The recordings
    // must be the same as before the restart, byte for byte.
    open();
    finishBackgroundWork();
    EXPECT_EQ(recordingNames(), keptAndSecond);
    for (const std::string& name : keptAndSecond)
        EXPECT_TRUE(readFile(folder + name) == readFile(before + name)) << name;
}

TEST_F(RecordingTest, AScreenThatClosesDuringATakeEndsItWithoutAsking) {
    open();
    tap("btnRecording");
    advanceWithAudio(0.2f);
    // Takes the screen away in the middle of a take. The recording must end by itself, with one
    // report of the stop, and must not bring up the save scene over the new one.
    scenes().setToReplace(true);
    scenes().goToScene({BVBaseScene::create(nullptr), "Empty"});
    advanceWithAudio(0.2f);
    EXPECT_EQ(screens(), "Empty");
    EXPECT_EQ(reported("rec_kit_stopped").size(), 1u);
}

}  // namespace
