// How much memory the app takes, with its VM and the software rasteriser, and whether that grows with use.

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "Components/TBXLoad.h"
#include "bench/support/Figures.h"
#include "support/Command.h"
#include "support/PadsScreenTest.h"
#include "support/Paths.h"

namespace {

// Measures memory in two ways: the peak of a whole tour of the app run as a child process, and the
// growth within this process over many rounds of opening and closing screens. Each round starts
// and ends on a pads screen, so that rounds can follow one another. Resident memory and the count
// of live objects are noted after the warm-up round, and compared with their values after the
// last.
constexpr int kWarmRound = 20, kLastRound = 200;
constexpr double kKibPerMib = 1024;

// The second number in statm is the resident set in pages: 25'600 pages of 4'096 bytes make 100
// MiB.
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
        // Throws instead of asserting, since a failed ASSERT would leave only this function and
        // the round would go on from the wrong screen.
        if (!waitUntil(isLoaded) || screens() != expectedScreens)
            throw std::runtime_error("not on " + expectedScreens + ", but on " + screens());
        // Time for the screen to settle before it is drawn, so that what drawing allocates is part
        // of the round too.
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
        // Without a category the same call leads to the user's files instead of a category's
        // tracks.
        scenes().goToMenuTracksScene();
        showAndClose("ScreenPads Menu MenuUserFiles");

        tbx::DrumClass* course = app().getDatabase()->getDrumLessons("course-first-beats");
        scenes().goToMenuLessonsScene(course);
        show("ScreenPads Menu MenuLessons");
        scenes().goToLessonsScene(course, 0, false);
        showAndClose("ScreenPads Menu MenuLessons ScreenLessons");
        // One back press on the lesson also takes MenuLessons away, so the menu is what this one
        // closes.
        showAndClose("ScreenPads Menu");

        scenes().setToReplace(true);
        // An empty scene goes in between, and the step below lets it take over, so that the old
        // pads screen is replaced before a new one is asked for.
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
    // For children, ru_maxrss is the largest single process that has been waited for, not a sum,
    // and Linux gives it in KiB. It is therefore read after the command has ended, and divided
    // once.
    bench::report("peak_rss_mib", children.ru_maxrss / kKibPerMib, 350);
}

TEST_F(MemoryFigures, RoundsOfEveryScreen) {
    open({"--demo-service"});
    double warmMib = 0, warmObjects = 0;
    for (int round = 1; round <= kLastRound; ++round) {
        openAndCloseEveryScreen();
        // The first 20 rounds fill whatever is loaded once and kept; only growth over the 180
        // after them counts.
        if (round != kWarmRound) continue;
        warmMib = residentMib();
        warmObjects = engine::Ref::getLiveCount();
    }
    // From 200 MiB to 208 MiB would be 4 percent, within the limit of 5.
    bench::report("rss_growth_percent", 100 * (residentMib() - warmMib) / warmMib, 5);
    // The limit of zero lets not one object more or fewer remain. The warm count is a double, so
    // the difference can go below zero before its sign is dropped.
    bench::report("live_objects_change", std::abs(engine::Ref::getLiveCount() - warmObjects), 0);
}

}  // namespace
