// The side menu's sections of recordings and of the user's own files.

#include "Components/Menu/TBXRecordingListComponent.h"
#include "Components/Menu/TBXSoundFileComponent.h"
#include "menus/MenuScenesTest.h"

namespace {

const std::string kRecordings = "componentListMenu.n6";
const std::string kUserFiles = "componentListMenu.n7";
constexpr int kRecordingsCategory = 4;
constexpr int kUserFilesCategory = 5;

// A recording is a .json record and a .wav in the Recordings folder, so writing such files is
// enough to set up a list. The user's files lie elsewhere and appear only after a search. The
// tones differ in pitch, so heardPitch() tells which file sounds.
class SoundListsTest : public MenuScenesTest {
protected:
    static std::string audioOf(const std::string& name) {
        return writablePath("Recordings/" + name + ".wav");
    }
    // The path inside the record leads nowhere, so a recording that plays shows that its audio is
    // found without it. File and name are given apart, so that a test can make them disagree.
    static void writeRecord(const std::string& file, const std::string& name) {
        writeFile(writablePath("Recordings/" + file + ".json"),
                  R"({"name": ")" + name + R"(", "duration": "00:05", "filePath": "/old/phone/take.wav"})");
    }
    static void keepRecording(const std::string& name, double hertz) {
        writeRecord(name, name);
        writeTone(audioOf(name), hertz);
    }

    /// By name: they come in the folder's order.
    static ui::Component* recording(const std::string& name) {
        // Uses row(), which scrolls when the list has no component for an index yet, so rows out
        // of view are found too.
        for (int index = 0; index < find<ui::List>(kRecordings + ".n21")->getItemCount(); ++index) {
            ui::Component* candidate = row(kRecordings + ".n21", index);
            if (candidate->getChild("n20")->getText() == name) return candidate;
        }
        throw std::runtime_error("no recording " + name);
    }
    static ui::Component* file(int index) { return row(kUserFiles + ".n21", index); }
    static std::string count(const std::string& section) { return text(section + ".n14.n13"); }
    // An empty count means that no search has finished yet, so this wait is good for the first
    // search only.
    void loadFiles() {
        tap(kUserFiles + ".n24");
        ASSERT_TRUE(waitUntil([] { return !count(kUserFiles).empty(); }));
    }
};

TEST_F(SoundListsTest, RecordingsArePreviewedSharedAndDeleted) {
    open({}, [] {
        keepRecording("Groove", 300);
        keepRecording("Fill", 500);
        keepRecording("Solo", 700);
    });
    openMenu(kRecordingsCategory);
    EXPECT_EQ(count(kRecordings), "(3)");
    EXPECT_EQ(recording("Fill")->getChild("n21")->getText(), "00:05");

    tap(recording("Groove")->getChild("n22"));
    EXPECT_EQ(heardPitch(), 300);
    // Starting one preview has to stop the other: the pitch changes and the first row no longer
    // shows as playing.
    tap(recording("Fill")->getChild("n22"));
    EXPECT_EQ(heardPitch(), 500);
    EXPECT_FALSE(showsPlaying(recording("Groove")));
    EXPECT_EQ(reported("rec_audio_played").size(), 2u);

    // This button opens the row's panel, where n30 shares the recording and n31 deletes it.
    tap(recording("Solo")->getChild("n24"));
    screenshot("recordings");
    tap(recording("Solo")->getChild("n30"));
    EXPECT_EQ(journal().find("share", "file").at(0).params["path"], audioOf("Solo"));
    tap(recording("Fill")->getChild("n24"));
    EXPECT_EQ(recording("Solo")->getPage("more"), 0) << "one panel at a time";
    EXPECT_EQ(heardPitch(), 500);

    // Fill is still sounding, so deleting it must also silence it. The second tap must not delete
    // whichever recording moves into its place.
    doubleTap(recording("Fill")->getChild("n31"));
    step();
    EXPECT_EQ(count(kRecordings), "(2)");
    EXPECT_EQ(heardPitch(), 0);
    EXPECT_FALSE(files().isFileExist(audioOf("Fill")));
    for (const char* kept : {"Groove", "Solo"}) {
        EXPECT_TRUE(files().isFileExist(audioOf(kept)));
        EXPECT_EQ(recording(kept)->getPage("more"), 0);
    }

    // Two taps open the panel and close it again.
    doubleTap(recording("Solo")->getChild("n24"));
    EXPECT_EQ(recording("Solo")->getPage("more"), 0);
    tap(recording("Solo")->getChild("n22"));
    // Opening another screen over the menu has to end the preview.
    tap("btnSettings");
    EXPECT_EQ(heardPitch(), 0);
}

TEST_F(SoundListsTest, BrokenRecordsAreLeftOut) {
    open({}, [] {
        keepRecording("Good", 300);
        writeRecord("No audio", "No audio");
        // This name leads out of the folder, to the tone written next. The audio does exist, so
        // the record has to be left out because of its name and not for want of a file.
        writeRecord("Escape", "../outside");
        writeTone(writablePath("outside.wav"), 500);
        int number = 0;
        // An empty file, one cut short, an array, a number, an object without fields and one with
        // fields of the wrong type. None of them may keep the good recording from being listed.
        for (const char* record :
             {"", "{\"name\": \"Go", "[]", "7", "{}", R"({"name": 1, "filePath": null})"})
            writeFile(writablePath("Recordings/broken" + std::to_string(++number) + ".json"), record);
    });
    openMenu(kRecordingsCategory);
    EXPECT_EQ(count(kRecordings), "(1)");
    tap(recording("Good")->getChild("n22"));
    EXPECT_EQ(heardPitch(), 300);
}

TEST_F(SoundListsTest, ARowThatARescanLeftBehindStillKnowsItsSound) {
    open({}, [] { keepRecording("Only", 300); });
    openMenu(kRecordingsCategory);
    // The counted reference keeps the row alive after the rescan has dropped it from the list; the
    // checks below still read from it.
    const engine::RefPtr<tbx::SoundFileComponent> old =
        dynamic_cast<tbx::SoundFileComponent*>(recording("Only"));
    const engine::Vec2 play = centerOf(old->getChild("n22"));
    // The finger goes down on the old row and comes up only after the file is gone and the list is
    // rebuilt, so the tap ends on a row that no longer belongs to the list.
    press(play);
    files().removeFile(audioOf("Only"));
    find<tbx::RecordingListComponent>(kRecordings)->setupSounds();
    step();
    release(play);

    EXPECT_EQ(heardPitch(), 0);
    EXPECT_EQ(old->getItem()->getName(), "Only");
    EXPECT_EQ(count(kRecordings), "(0)");
    EXPECT_EQ(find<ui::Component>(kRecordings)->getPage("empty"), 1);
    screenshot("recordings-empty");
}

TEST_F(SoundListsTest, TheFirstTenFilesShowAndOnlyOneListSounds) {
    // The pitch is 50 times the number: Song 10 sounds at 500 Hz and Song 11 at 550. With two
    // digits throughout, order by name and order by number agree.
    for (int number = 10; number < 23; ++number)
        writeTone(dataPath("music/Song " + std::to_string(number) + ".wav"), number * 50, 2);
    open({}, [] { keepRecording("Groove", 300); });
    openMenu(kRecordingsCategory);
    openMenu(kUserFilesCategory);
    EXPECT_EQ(count(kUserFiles), "");
    loadFiles();
    EXPECT_EQ(count(kUserFiles), "(13)");
    // The section stops at ten rows while its count gives all 13; the screen opened further down
    // lists the rest.
    EXPECT_EQ(find<ui::List>(kUserFiles + ".n21")->getItemCount(), 10);
    EXPECT_FALSE(file(0)->getChild("n24")->isShown()) << "the user's music cannot be deleted from here";

    openMenu(kRecordingsCategory);
    // The two lists share one rule, checked in both directions: a sound started in one stops the
    // other's and resets its row.
    tap(recording("Groove")->getChild("n22"));
    tap(file(1)->getChild("n22"));
    EXPECT_EQ(heardPitch(), 550);
    EXPECT_FALSE(showsPlaying(recording("Groove")));
    screenshot("my-files");
    tap(recording("Groove")->getChild("n22"));
    EXPECT_EQ(heardPitch(), 300);
    EXPECT_FALSE(showsPlaying(file(1)));

    tap(kUserFiles + ".n14.n15");
    ASSERT_EQ(screens(), "ScreenPads Menu MenuUserFiles");
    EXPECT_EQ(find<ui::List>("n23")->getItemCount(), 13);
    pressBack();
    // A tap on the row itself, not on its play button, chooses the file: the menu closes and the
    // pads play Song 10.
    tap(file(0));
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_EQ(heardPitch(), 500);

    openMenu(kUserFilesCategory);
    EXPECT_EQ(count(kUserFiles), "(13)") << "known files need no second search";
}

TEST_F(SoundListsTest, ASearchThatFindsNothingCanBeRepeated) {
    open();
    openMenu(kUserFilesCategory);
    loadFiles();
    EXPECT_EQ(count(kUserFiles), "(0)");
    screenshot("my-files-none");
    // Written after the empty search, so only a new one can find it. loadFiles() would not wait
    // here, as the count already reads "(0)".
    writeTone(dataPath("music/Song.wav"), 300);
    tap(kUserFiles + ".n24");
    EXPECT_TRUE(waitUntil([] { return count(kUserFiles) == "(1)"; }));
}

}  // namespace
