// However the screen is shaped, a lesson's drums and the rings on them keep the shape of their art.

#include <gmock/gmock.h>

#include <optional>

#include "Components/Drums/TBXDrumIds.h"
#include "Manager/TBXSkinsManager.h"
#include "support/Drummer.h"
#include "support/Drums.h"

namespace {

using namespace tbx::DrumId;
using support::Drummer;

/// Of the proportions of a drum's art, what the eye lets pass.
constexpr float kMostDistortion = 0.05f;

// The steps are close enough together for several rings to be filling at once, on drums of
// different shapes.
const Drummer::Lesson kGroove{4, {{Kick1, 2}, {Snare, 2.5}, {HiHatClosed, 2.5}, {Tom2, 3}}};

struct Look {
    const char* size;
    const char* topInset;
    const char* skin;
};

class LessonShapeTest : public Drummer, public testing::WithParamInterface<Look> {
protected:
    // Throws because it is used inside a callback that returns a scene, where the ASSERT macros,
    // which return nothing, do not compile.
    static void check(bool condition, const char* what) {
        if (!condition) throw std::runtime_error(what);
    }

    /// A lesson on that skin, with the rings of its first steps filling.
    void openLessonOn(const std::string& id) {
        // Runs while the app is being launched. The skin is in place before the scene is made, so
        // the lesson is built with it. The catalog is fetched only if the skin is not known yet.
        const auto route = [&] {
            if (!app().getDatabase()->getSkin(id)) {
                app().updateKits();
                check(waitUntil([&] { return app().getDatabase()->getSkin(id); }, 0),
                      "the catalog never came");
            }
            // Empty means no answer yet, which keeps a slow change apart from a refused one. The
            // callback writes to this local, so the wait below must come before the return.
            std::optional<bool> shown;
            tbx::SkinsManager::shared()->changeSkin(app().getDatabase()->getSkin(id), false,
                                                    [&](bool ok) { shown = ok; }, {});
            check(waitUntil([&] { return shown.has_value(); }, 0) && *shown, "the skin never came");
            return scenes().goToLessonsScene(makeCourse({kGroove}), 0, false);
        };
        std::vector<std::string> options = optionsFor(Judging::Continuous);
        options.insert(options.end(),
                       {"--demo-service", "--size", GetParam().size, "--top-inset", GetParam().topInset});
        launchAt(route, options);
        waitForLesson();
        beginPlaying();
        // At 1.83 s the kick is 0.17 s away and the snare and hi-hat 0.67 s, so their rings are
        // caught at different stages.
        runTo(2.5 - 0.67);
    }
};

TEST_P(LessonShapeTest, TheDrumsAndTheirRingsKeepTheShapeOfTheirArt) {
    openLessonOn(GetParam().skin);
    // Taken before the check, so there is a picture to look at when the check fails.
    screenshot(std::string("lesson-shape-") + GetParam().skin + "-" + GetParam().size);
    EXPECT_THAT(support::misshapenDrawingsIn(*find<ui::Loader>("drumsLoader"), kMostDistortion),
                testing::IsEmpty());
}

// Test names may not contain a hyphen, so the first five characters, "skin-", are cut off and an
// underscore joins the rest, as in "pads_1024x768".
INSTANTIATE_TEST_SUITE_P(
    Screens, LessonShapeTest,
    testing::Values(Look{"1280x720", "0", "skin-classic"}, Look{"2400x1080", "80", "skin-classic"},
                    Look{"1024x768", "0", "skin-classic"}, Look{"1280x720", "0", "skin-pads"},
                    Look{"2400x1080", "80", "skin-pads"}, Look{"1024x768", "0", "skin-pads"}),
    [](const auto& info) { return std::string(info.param.skin).substr(5) + "_" + info.param.size; });

}  // namespace
