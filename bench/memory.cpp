// How much memory the app takes, with its VM and the software rasteriser, and whether that grows with use.

#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "Audio/TBXPadsInstrument.h"
#include "Components/TBXLoad.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "bench/support/Figures.h"
#include "support/Command.h"
#include "support/PadsScreenTest.h"
#include "support/Paths.h"

namespace {

constexpr int kWarmRound = 20, kLastRound = 200;
constexpr double kKibPerMib = 1024;
/// A pad as a new user's server might send it: a minute of eight channels at 192 kHz, quiet, then a hit.
constexpr double kGiantRate = 192000;
constexpr int kGiantChannels = 8;
constexpr double kGiantSeconds = 60;
constexpr double kGiantHitSeconds = 0.25;

/// The most that the process has held so far.
double peakMib() {
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    return self.ru_maxrss / kKibPerMib;
}

void writeGiantPad(const std::string& path) {
    constexpr int kBlock = 8192;
    constexpr int kLowestQuality = 0;
    juce::OggVorbisAudioFormat ogg;
    auto* stream = new juce::FileOutputStream(juce::File(path));
    const std::unique_ptr<juce::AudioFormatWriter> writer(
        ogg.createWriterFor(stream, kGiantRate, kGiantChannels, 16, {}, kLowestQuality));
    if (!writer) throw std::runtime_error("cannot write " + path);
    juce::AudioBuffer<float> block(kGiantChannels, kBlock);
    juce::Random random(1);
    const auto frames = static_cast<int64_t>(kGiantSeconds * kGiantRate);
    const auto hit = static_cast<int64_t>((kGiantSeconds - kGiantHitSeconds) * kGiantRate);
    for (int64_t done = 0; done < frames; done += kBlock) {
        block.clear();
        for (int frame = 0; frame < kBlock; ++frame) {
            if (done + frame < hit) continue;
            for (int channel = 0; channel < kGiantChannels; ++channel)
                block.setSample(channel, frame, 0.5f * (random.nextFloat() - 0.5f));
        }
        writer->writeFromAudioSampleBuffer(block, 0,
                                           static_cast<int>(std::min<int64_t>(kBlock, frames - done)));
    }
}

double residentMib() {
    double totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * ::getpagesize() / kKibPerMib / kKibPerMib;
}

class MemoryFigures : public support::PadsScreenTest {
protected:
    /// Lets the screen that was just asked for load, and draws it.
    void show(const std::string& expectedScreens) {
        step();
        const auto isLoaded = [] {
            return std::ranges::none_of(runningScene()->getGRoot()->getChildren(), [](const auto& child) {
                return dynamic_cast<tbx::Load*>(child.get());
            });
        };
        if (!waitUntil(isLoaded) || screens() != expectedScreens)
            throw std::runtime_error("not on " + expectedScreens + ", but on " + screens());
        advanceWithAudio(0.5f);
        capture();
    }

    void showAndClose(const std::string& expectedScreens) {
        show(expectedScreens);
        pressBack();
    }

    /// From the pads screen through every other one, to a new pads screen.
    void openAndCloseEveryScreen() {
        tap("btnRecording");
        tap(pointOn(tbx::DrumId::Snare));
        advanceWithAudio(0.2f);
        tap("btnRecording");
        showAndClose("ScreenPads SaveRecording");

        tap("btnMenu");
        show("ScreenPads Menu");
        scenes().goToMenuSettingsScene();
        showAndClose("ScreenPads Menu MenuSettings");
        scenes().goToMoreLessonsScene();
        showAndClose("ScreenPads Menu MenuMoreLessons");
        scenes().goToMenuTracksScene(app().getDatabase()->getCategories().front());
        showAndClose("ScreenPads Menu MenuTracks");
        scenes().goToMenuTracksScene();
        showAndClose("ScreenPads Menu MenuUserFiles");

        tbx::DrumClass* course = app().getDatabase()->getDrumLessons("course-first-beats");
        scenes().goToMenuLessonsScene(course);
        show("ScreenPads Menu MenuLessons");
        scenes().goToLessonsScene(course, 0, false);
        showAndClose("ScreenPads Menu MenuLessons ScreenLessons");
        showAndClose("ScreenPads Menu");

        scenes().setToReplace(true);
        scenes().goToScene({BVBaseScene::create(nullptr), "Empty"});
        step();
        scenes().setToReplace(true);
        scenes().goToPadsScene(true);
        show("ScreenPads");
        waitForKit();
        // Past whatever notices and transitions were still under way.
        step(10);
        step();
    }
};

TEST_F(MemoryFigures, TheTour) {
    const auto [status, output] =
        support::runCommand("TMPDIR=" + dataPath() + " " + support::sourcePath("tools/tour.sh") + " " +
                            support::buildPath("zembrak"));
    ASSERT_EQ(status, 0) << output;
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    bench::report("peak_rss_mib", children.ru_maxrss / kKibPerMib, 350);
}

TEST_F(MemoryFigures, AKitOfGiantPads) {
    const std::string giant = dataPath("giant.ogg");
    writeGiantPad(giant);
    for (const std::string backEnd : {"juce", "dezedod"}) {
        inEarlierRun([&] {
            useAudioBackEnd(backEnd);
            open();
            waitForKit();
            const double honest = peakMib();
            const auto pads = app().getPads(kit(kStudio));
            for (tbx::Pad* pad : pads) pad->setFilePath(giant);
            bool loaded = false;
            controller().getDrumsManager()->getPadsInstrument()->init(pads, [&] { loaded = true; });
            ASSERT_TRUE(waitUntil([&] { return loaded; }));
            const std::string prefix = backEnd == "juce" ? "" : backEnd + "_";
            bench::report(prefix + "peak_rss_giant_kit_over_honest_mib", peakMib() - honest, 300);
        });
    }
}

TEST_F(MemoryFigures, RoundsOfEveryScreen) {
    open({"--demo-service"});
    double warmMib = 0, warmObjects = 0;
    for (int round = 1; round <= kLastRound; ++round) {
        openAndCloseEveryScreen();
        if (round != kWarmRound) continue;
        warmMib = residentMib();
        warmObjects = engine::Ref::getLiveCount();
    }
    bench::report("rss_growth_percent", 100 * (residentMib() - warmMib) / warmMib, 5);
    bench::report("live_objects_change", std::abs(engine::Ref::getLiveCount() - warmObjects), 0);
}

}  // namespace
