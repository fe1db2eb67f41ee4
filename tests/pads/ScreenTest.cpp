// The pads screen as a user plays it: the drums, the music, the options and the volumes.

#include "Events/TBXEvents.h"
#include "Manager/Components/TBXMenuManager.h"
#include "Manager/Components/TBXTopMenuManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/PadsScreenTest.h"
#include "ui/Slider.h"

using namespace tbx;
using support::Sound;

namespace {

constexpr double kHertz = 440;
// Level of the written tone. musicVolume divides by it, so its result is the gain on the file: a
// measured 0.2 / 0.5 gives 0.4.
constexpr float kLevel = 0.5f;

class ScreenTest : public support::PadsScreenTest {
protected:
    /// As the menu does with one of the user's own files.
    void chooseTone(double seconds) {
        writeFile(dataPath("tone.wav"), Sound::tone(kHertz, seconds, kLevel).toWav());
        BVEventBus::shared()->post(Event::SoundSelected{BVDeviceSound::create("Tone", dataPath("tone.wav"))});
    }

    // The first 0.1 s is thrown away, so that a change made just before has settled when the next
    // 0.2 s is measured. Each call thus moves playing music on by 0.3 s, which the clock checks
    // have to count in.
    float musicVolume() {
        advanceWithAudio(0.1f);
        return advanceWithAudio(0.2f).levelAt(kHertz) / kLevel;
    }

    static bool showsPlaying() {
        return controller().getTopMenuManager()->getButtonPlayController()->getPage();
    }

    /// From its grip to a point beyond its end, given in fractions of its box.
    void dragSlider(const ui::Component* slider, float across, float down) {
        drag(centerOf(slider->getChild("grip")),
             slider->localToGlobal({slider->getWidth() * across, slider->getHeight() * down}));
    }

    /// How often `action` stores the user's data, which is encrypted and synced whole at each save.
    static int userDataSaves(const std::function<void()>& action) {
        // A save shows as a rename onto user_data.dat, so other file operations are not counted.
        // The comparison adds 0 or 1, and the hook returns false throughout because it only
        // watches.
        int saves = 0;
        files().setFaultHook([&](engine::FileUtils::Operation operation, const std::string& path) {
            saves += operation == engine::FileUtils::Operation::Rename && path.ends_with("user_data.dat");
            return false;
        });
        action();
        // The hook holds a reference to the local saves, so it has to go before this function
        // returns; a later file operation would otherwise write through a dead reference.
        files().setFaultHook({});
        return saves;
    }

    // Volume mode has to be open. The tap chooses the drum, the pause gives the box time to
    // appear, and the drag ends at the top edge of the fader.
    void turnUp(int drum) {
        tap(pointOn(drum));
        advance(0.4f);
        // The volume box hangs beside the drums in the same container, so it is reached through
        // the snare's parent and known by the end of its resource address.
        for (const ui::Object* child : find("SkinContainer.snare")->getParent()->getChildren()) {
            if (child->getAddress().ends_with("/floatingVolume")) {
                dragSlider(dynamic_cast<const ui::Component*>(child)->getChild<ui::Slider>("n3"), 0.5f, 0);
            }
        }
    }
};

TEST_F(ScreenTest, AFreestyleStartOfflineEndsOnAKitWhoseEveryDrumPlaysItsOwnSample) {
    launchAt([] { return app().getInitialScene(); }, {"--remote", "first_open_mode=freestyle"});
    EXPECT_EQ(screens(), "ScreenPads");
    EXPECT_FALSE(app().shouldShowFirstGuide());
    waitForKit();
    EXPECT_EQ(text("titleNameKitSmall"), "STUDIO");
    EXPECT_EQ(text("musicName"), "(Open Road)");
    EXPECT_TRUE(advanceWithAudio(0.2f).isSilent());

    EXPECT_GT(gainOfHit(DrumId::Rimshot, kStudio, DrumId::Snare), 0);
    BVEventBus::shared()->post(Event::ToggleRimshot{});
    // Runs after the toggle, unlike the check above, and counts through the ids, so those from
    // Crash1 to Kick2 have to be consecutive.
    for (int drum = DrumId::Crash1; drum <= DrumId::Kick2; ++drum)
        EXPECT_NEAR(gainOfHit(drum), 1, 0.05) << drum;

    pressBack();
    EXPECT_EQ(screens(), "ScreenPads");
}

TEST_F(ScreenTest, WithoutAKitOfItsOwnTheScreenIsSilentUntilOneIsPicked) {
    launchAt([] { return scenes().goToPadsScene(false); });
    tap(pointOn(DrumId::Snare));
    EXPECT_TRUE(advanceWithAudio(0.1f).isSilent());
    pick(kit(kStudio), true);
    waitForKit();
    EXPECT_GT(gainOfHit(DrumId::Snare), 0);
}

// Worked through for the 4 s tone: musicVolume takes 0.3 s and the next second brings the clock to
// 1.3, shown as 00:01. The pause holds it there. The slider at 0.8 moves it to about 3.2, and the
// next measurement to 3.5, shown as 00:03. One more second passes the end, which stops the music
// and returns slider and clock to 0.
TEST_F(ScreenTest, TheMusicPlaysPausesSeeksAndStartsOverAfterItsEnd) {
    open();
    chooseTone(4);
    EXPECT_TRUE(showsPlaying());
    EXPECT_NEAR(musicVolume(), 0.4, 0.02);
    advanceWithAudio(1);
    EXPECT_EQ(text("time"), "00:01");

    tap("btnPlayTutorial");
    EXPECT_FALSE(showsPlaying());
    EXPECT_NEAR(musicVolume(), 0, 0.001);
    EXPECT_EQ(text("time"), "00:01");

    auto* slider = find<ui::Slider>("slideTutorial");
    dragSlider(slider, 0.8f, 0.5f);
    tap("btnPlayTutorial");
    EXPECT_NEAR(musicVolume(), 0.4, 0.02);
    EXPECT_EQ(text("time"), "00:03");

    advanceWithAudio(1);
    EXPECT_FALSE(showsPlaying());
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(text("time"), "00:00");
    tap("btnPlayTutorial");
    EXPECT_NEAR(musicVolume(), 0.4, 0.02);
    EXPECT_EQ(text("time"), "00:00");
    // The three plays are the choice of the tone, the resumption after the seek and the start
    // after the end. Reaching the end is not reported as a pause.
    EXPECT_EQ(reported("track_play").size(), 3u);
    EXPECT_EQ(reported("track_pause").size(), 1u);
}

TEST_F(ScreenTest, MusicChosenBeforeTheFirstKitCanPlayWaitsForIt) {
    launchAt([this] {
        BVBaseScene* pads = scenes().goToPadsScene(true);
        chooseTone(2);
        // Sound is pulled inside the launch, before the wait for the kit, so music that started at
        // once would be heard here.
        EXPECT_TRUE(Sound::pullSeconds(0.1).isSilent());
        return pads;
    });
    waitForKit();
    EXPECT_NEAR(musicVolume(), 0.4, 0.02);
    EXPECT_EQ(reported("track_play").size(), 1u);
}

TEST_F(ScreenTest, AFileThatIsNoMusicDoesNotPretendToPlay) {
    open();
    writeFile(dataPath("notes.mp3"), "no music");
    BVEventBus::shared()->post(Event::SoundSelected{BVDeviceSound::create("Notes", dataPath("notes.mp3"))});
    EXPECT_TRUE(advanceWithAudio(0.2f).isSilent());
    EXPECT_FALSE(showsPlaying());
}

TEST_F(ScreenTest, AMusicVolumeSetDuringAPauseIsHeardAndStored) {
    open();
    chooseTone(4);
    tap("btnPlayTutorial");
    tap("btnMore");
    advance(0.3f);
    dragSlider(find<ui::Slider>("componentModalMore.slideVolume"), 1, 0.5f);
    chooseOption("btnClosePlayer");
    tap("btnPlayTutorial");
    EXPECT_NEAR(musicVolume(), 1, 0.02);
    EXPECT_EQ(app().getVolumeMusic(), 1);
    // A list of one entry: the whole drag leaves a single report.
    EXPECT_EQ(reported("volume_changed", "volume_target"), Texts{"music"});
    EXPECT_EQ(reported("close_options_pressed").size(), 1u);
}

TEST_F(ScreenTest, TheOptionsSwitchHandsAndKeepTouchesFromTheDrumsUntilTheyClose) {
    open();
    const float hiHat = pointOn(DrumId::HiHatClosed).x;
    chooseOption("btnLeftHanded");
    EXPECT_GT(pointOn(DrumId::HiHatClosed).x, hiHat);
    EXPECT_EQ(find<ui::Component>("componentModalMore.btnLeftHanded.n47")->getPage("switch"), 1);

    // The options are still open, so this touch does not reach the drum but closes them, as the
    // page shows; the same touch then sounds.
    EXPECT_EQ(gainOfHit(DrumId::Floor), 0);
    EXPECT_EQ(page("morePlayer"), 0);
    EXPECT_GT(gainOfHit(DrumId::Floor), 0);

    tap("btnMore");
    pressBack();
    EXPECT_EQ(page("morePlayer"), 0);
}

TEST_F(ScreenTest, TheMenuAndTheSettingsOpenOverTheScreenAndLeadBackToIt) {
    open();
    const auto expectOpened = [&](const std::string& screen) {
        EXPECT_EQ(screens(), "ScreenPads " + screen);
        pressBack();
        advance(0.3f);
        ASSERT_EQ(screens(), "ScreenPads");
    };
    chooseTone(4);
    tap("btnMenu");
    // Opening the menu pauses the music, and coming back does not resume it.
    EXPECT_NEAR(musicVolume(), 0, 0.001);
    EXPECT_EQ(page("navigation"), 0);
    expectOpened("Menu");
    EXPECT_FALSE(showsPlaying());
    EXPECT_GT(gainOfHit(DrumId::Snare), 0);

    chooseOption("btnChangeMusic");
    EXPECT_EQ(page("navigation"), MenuManager::CATEGORY_TRACK);
    expectOpened("Menu");

    chooseOption("n77");
    tap("componentListSettings.btnLeftHanded");
    expectOpened("MenuSettings");
    EXPECT_EQ(find<ui::Component>("componentModalMore.btnLeftHanded.n47")->getPage("switch"), 1);
}

TEST_F(ScreenTest, DrumVolumesAreKeptForEachKitAcrossARestartUntilTheyAreReset) {
    inEarlierRun([&] {
        open();
        chooseOption("btnDrumVolume");
        turnUp(DrumId::Tom1);
        EXPECT_EQ(userDataSaves([&] { tap("btnSave"); }), 1) << "once for the kit, not once a drum";
        EXPECT_EQ(page("volume"), 0);
        advance(0.3f);
        EXPECT_NEAR(gainOfHit(DrumId::Tom1), 5, 0.3);
    });

    open({"--demo-service"});
    EXPECT_NEAR(gainOfHit(DrumId::Tom1), 5, 0.3);
    // Tom2 was not touched and keeps gain 1, and so does Tom1 in the other kit: a volume belongs
    // to one drum of one kit.
    EXPECT_NEAR(gainOfHit(DrumId::Tom2), 1, 0.05);
    pick(kit(kArena), false);
    waitForKit();
    EXPECT_NEAR(gainOfHit(DrumId::Tom1, kArena), 1, 0.05);
    pick(kit(kStudio), false);
    waitForKit();
    EXPECT_NEAR(gainOfHit(DrumId::Tom1), 5, 0.3);

    chooseOption("btnDrumVolume");
    EXPECT_EQ(userDataSaves([&] { tap("btnReset"); }), 1);
    tap("btnBackVolume");
    EXPECT_NEAR(gainOfHit(DrumId::Tom1), 1, 0.05);
    EXPECT_EQ(app().getVolumeDrum("pad7", nullptr, false), 1);
}

// Each parameter is a list of launch arguments. The size has to stand second, after its switch,
// because at(1) goes into the names of the screenshots and of the tests.
class ScreenShapeTest : public ScreenTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ScreenShapeTest, EveryControlOfATakeCanBeReachedAndTheScreenComesToRest) {
    open(GetParam());
    const auto shoot = [&](const std::string& name) { screenshot(name + "-" + GetParam().at(1)); };
    shoot("pads");
    chooseOption("btnLeftHanded");
    shoot("options");
    chooseOption("btnDrumVolume");
    turnUp(DrumId::Snare);
    shoot("volumes");
    tap("btnBackVolume");
    tap("btnPlayTutorial");
    tap("btnRecording");
    advanceWithAudio(2);
    shoot("recording");
    tap("btnRecording");
    tap("btnPlay");
    advanceWithAudio(0.7f);
    shoot("save");
    tap("n24.btnDiscard");
    shoot("discard");
    tap("n26.n27.n32");
    EXPECT_EQ(screens(), "ScreenPads");

    // Animations and sounds get 4 s to run out. After the capture, a further half second must not
    // ask for a new picture; something still moving would.
    advanceWithAudio(4);
    capture();
    advanceWithAudio(0.5f);
    EXPECT_FALSE(engine::Director::shared().needsRedraw());
}

using Options = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         testing::Values(Options{"--size", "1280x720"},
                                         Options{"--size", "2400x1080", "--top-inset", "60", "--language",
                                                 "pt"},
                                         Options{"--size", "1024x768", "--language", "es"}),
                         [](const auto& info) { return info.param.at(1); });

}  // namespace
