/*
 * Tests the scene manager's stack against the scene the director really runs, along with the
 * screen and event reports sent to analytics. Scenes without a view are opened, closed and
 * replaced, and a step lets the director carry out the change before the running scene is checked.
 * The timing tests compare journalled durations with a steady clock or a controllable one. The
 * last test compares event parameters as JSON text.
 */
#include <chrono>
#include <stdexcept>

#include "Analytics/TBXAnalytics.h"
#include "Scenes/TBXSceneParams.h"
#include "shell/ShellTest.h"
#include "support/SystemClock.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Scenes without a view: the stack only cares for their classes.
struct Home : BVBaseScene {};
struct Menu : BVBaseScene {};
struct Details : BVBaseScene {};

class NavigationTest : public ShellTest {
protected:
    void SetUp() override {
        launchAt([&] { return home = scenes().open<Home>("Home", nullptr); });
    }

    void openMenuAndDetails() {
        menu = scenes().open<Menu>("Menu", nullptr);
        scenes().open<Details>("Details", nullptr);
        step();
    }

    /// Whether the scene would act on a tap that leaves it.
    static bool acceptsLeaving(BVBaseScene* scene) {
        // The probe goes through the same one-time guard as a real tap, so it uses up the scene's
        // turn as well as testing it.
        bool ran = false;
        scene->runOnceUntilExit([&] { ran = true; });
        return ran;
    }

    Texts reportedScreens() const { return journalled("analytics", "screen_metrics_new", "screen_name"); }

    BVBaseScene* home = nullptr;
    BVBaseScene* menu = nullptr;
};

TEST_F(NavigationTest, OpeningAnOpenScreenGoesBackToItAndFreesThoseAbove) {
    step();
    // Counted with only Home open; the same count at the end shows that the closed scenes were
    // freed.
    const size_t objectsAtHome = engine::Ref::getLiveCount();
    openMenuAndDetails();
    EXPECT_EQ(screens(), "Home Menu Details");
    EXPECT_EQ(scenes().getRoot(), home);
    EXPECT_EQ(scenes().getScene<Menu>(), menu);
    EXPECT_TRUE(acceptsLeaving(home));

    // Null because no new scene is made: the stack returns to the Home it already holds.
    EXPECT_EQ(scenes().open<Home>("Home", nullptr), nullptr);
    // The earlier probe used up Home's turn, so coming back has to allow a new one.
    EXPECT_TRUE(acceptsLeaving(home));
    step();
    EXPECT_EQ(screens(), "Home");
    EXPECT_EQ(runningScene(), home);
    EXPECT_EQ(reportedScreens(), (Texts{"Home", "Menu", "Details", "Home"}));
    EXPECT_EQ(engine::Ref::getLiveCount(), objectsAtHome);
}

TEST_F(NavigationTest, ASceneClosesOnlyItself) {
    openMenuAndDetails();
    // Menu lies below Details, so the call is refused and logged.
    scenes().safePopScene<Menu>();
    EXPECT_EQ(screens(), "Home Menu Details");
    EXPECT_TRUE(journal().mentions("Can't pop scene as it's not the same type!"));

    scenes().safePopScene<Details>();
    // Like a double tap: Menu is on top by now, so the second call must not close it.
    scenes().safePopScene<Details>();
    step();
    EXPECT_EQ(screens(), "Home Menu");
    EXPECT_EQ(runningScene(), menu);
}

TEST_F(NavigationTest, TheFlagsHoldForOneChangeOnly) {
    // Menu takes Home's place, and the flag is then spent, so Details is added on top as usual.
    scenes().setToReplace(true);
    openMenuAndDetails();
    EXPECT_EQ(screens(), "Menu Details");

    // The next pop changes only the manager's stack. The director keeps running Details, and no
    // new screen is reported.
    scenes().useDirector(false);
    scenes().popScene();
    step();
    EXPECT_EQ(screens(), "Menu");
    EXPECT_TRUE(runningScene<Details>());
    EXPECT_EQ(reportedScreens().back(), "Details");

    scenes().open<Home>("Home", nullptr);
    step();
    EXPECT_TRUE(runningScene<Home>());
}

TEST_F(NavigationTest, ASceneThatCannotBeBuiltLeavesTheUserWhereTheyAre) {
    home->runOnceUntilExit([] {
        scenes().setToReplace(true);
        // The package does not exist, so no scene is built. The replace flag must be spent all the
        // same, or the next open would remove Home, and Home must accept another tap.
        EXPECT_EQ(scenes().open<Menu>("Menu", std::make_unique<tbx::SceneParams>("NoSuchPackage")), nullptr);
    });
    step();
    EXPECT_EQ(runningScene(), home);
    EXPECT_TRUE(acceptsLeaving(home));
    openMenuAndDetails();
    EXPECT_EQ(screens(), "Home Menu Details");
}

TEST_F(NavigationTest, AStackWithoutTheUniquenessCheckTakesTwins) {
    // Passing false turns off the check for scenes of the same class, so a second Menu is added
    // instead of going back to the first.
    tbx::SceneManager stack(false);
    EXPECT_THROW(stack.popScene(), std::out_of_range);
    EXPECT_THROW(stack.safePopScene<Menu>(), std::out_of_range);
    EXPECT_THROW(stack.popTo(0), std::out_of_range);
    EXPECT_TRUE(stack.open<Menu>("Menu", nullptr));
    EXPECT_TRUE(stack.open<Menu>("Menu", nullptr));
    EXPECT_EQ(stack.getScenes().size(), 2u);
}

TEST_F(NavigationTest, TimeInTheBackgroundIsNotTimeOnAScreen) {
    const auto letTimePass = [] {
        const auto end = Clock::now() + std::chrono::milliseconds(50);
        EXPECT_TRUE(waitFor([&] { return Clock::now() > end; }));
    };
    letTimePass();
    enterBackground();
    letTimePass();
    // Taken before the return, so the interval measured from here is an upper limit for Home's
    // second stay.
    const auto returned = Clock::now();
    enterForeground();
    scenes().open<Menu>("Menu", nullptr);
    const std::chrono::duration<double, std::milli> sinceReturn = Clock::now() - returned;

    EXPECT_EQ(reportedScreens(), (Texts{"Home", "PAUSED", "Menu"}));
    // Home appears twice because going to the background ends its first stay and opening Menu ends
    // the second.
    ASSERT_EQ(journalled("analytics", "screen_metrics", "screen_name"), (Texts{"SplashApp", "Home", "Home"}));
    const Texts times = journalled("analytics", "screen_metrics", "screen_time_msec");
    EXPECT_GE(std::stod(times[1]), 50);
    // Had the 50 ms in the background been counted, the second stay would exceed this limit. The
    // extra millisecond allows for rounding.
    EXPECT_LE(std::stod(times[2]), sinceReturn.count() + 1);
}

TEST_F(NavigationTest, ATimeOnAScreenIsWhatPassedWhateverTheDeviceClockIsSetTo) {
    constexpr double kHour = 3600, kDay = 24 * kHour;
    support::SystemClock clock;
    const double start = clock.realSeconds();
    scenes().open<Menu>("Menu", nullptr);
    // The calendar jumps back an hour, and later forward a day, while the time that passes is 3.2
    // and 1.5 seconds. A duration taken from the calendar would be far off.
    clock.setCalendarBy(-kHour);
    clock.passTime(3.2);
    scenes().open<Details>("Details", nullptr);
    clock.setCalendarBy(kDay);
    clock.passTime(1.5);
    scenes().open<Home>("Home", nullptr);
    // The test's own running time also counts towards a stay, so it widens the upper limit.
    const double reallyPassedMs = (clock.realSeconds() - start) * 1000;

    ASSERT_EQ(journalled("analytics", "screen_metrics", "screen_name"),
              (Texts{"SplashApp", "Home", "Menu", "Details"}));
    const Texts times = journalled("analytics", "screen_metrics", "screen_time_msec");
    // Entries 2 and 3 are Menu and Details, which should read at least 3200 and 1500 ms.
    for (const auto& [index, passedMs] : {std::pair{2, 3200.0}, std::pair{3, 1500.0}}) {
        EXPECT_GE(std::stod(times[index]), passedMs);
        EXPECT_LE(std::stod(times[index]), passedMs + reallyPassedMs + 1);
    }
}

using AnalyticsTest = ShellTest;

TEST_F(AnalyticsTest, ParametersKeepTheirTypesAndLessonsTheirNames) {
    launch();
    pack()->setName("Rock");
    pack()->setNumberOfClasses(8);
    tbx::Analytics::lessonCompleted(pack(), 3, 85.5f);
    tbx::Analytics::stopListenButtonPressed(pack(), 2);
    tbx::Analytics::trackPlay("Song", false);
    tbx::Analytics::leftHandedPressed(true);

    // A completed lesson is reported under the presentation name, while the listen button uses the
    // plain name. Numbers and bools must stay unquoted.
    const Texts expected{
        R"({"lesson_name":")" + pack()->getPresentationName() +
            R"(","lesson_number":3,"score":85.5,"total_lessons":8})",
        R"({"lesson_name":"Rock","lesson_number":2,"total_lessons":8})",
        R"({"track_name":"Song","trigger":"manual"})",
        R"({"current_value":true})",
    };
    const auto sent = journal().find("analytics");
    // Stops here if the counts differ, since the loop indexes both lists together.
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_TRUE(sent[i].line.ends_with(expected[i] + "}")) << sent[i].line;
}

}  // namespace
