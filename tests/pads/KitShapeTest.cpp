// However the screen is shaped, the kit fills it and each drum keeps the shape of its art.

#include <gmock/gmock.h>

#include "Events/TBXEvents.h"
#include "Manager/TBXSkinsManager.h"
#include "support/PadsScreenTest.h"
#include "ui/Loader.h"

namespace {

using namespace tbx;

/// Of the proportions of a drum's art, what the eye lets pass.
constexpr float kMostDistortion = 0.05f;

struct Shape {
    const char* size;
    const char* topInset;
};

class KitShapeTest : public support::PadsScreenTest, public testing::WithParamInterface<Shape> {
protected:
    static ui::Loader& kitArea() { return *find<ui::Loader>("SkinContainer"); }

    void showSkin(const std::string& id) {
        if (!app().getDatabase()->getSkin(id)) {
            // The catalog brings all but the seed.
            app().updateKits();
            // The update runs on after the call, so the database is asked until it knows the skin.
            ASSERT_TRUE(waitUntil([&] { return app().getDatabase()->getSkin(id); }));
        }
        Skin* skin = app().getDatabase()->getSkin(id);
        BVEventBus::shared()->post(Event::SkinChanged{skin});
        const std::string main = "ui://" + SkinsManager::packageNameOf(skin) + "/Main";
        // The address tells this skin from the one shown before, and the content tells that it has
        // been built. Without both, the checks could measure the previous kit.
        ASSERT_TRUE(waitUntil([&] { return kitArea().getSource() == main && kitArea().hasContent(); }));
        advance(0.5f);
    }
};

TEST_P(KitShapeTest, EveryDrumOfEverySkinKeepsTheShapeOfItsArtAndTheKitFillsItsArea) {
    open({"--demo-service", "--size", GetParam().size, "--top-inset", GetParam().topInset});
    for (const char* skin : {"skin-classic", "skin-ocean", "skin-pads"}) {
        showSkin(skin);
        screenshot(std::string("shape-") + skin + "-" + GetParam().size);
        const ui::Component& kit = *kitArea().getComponent();
        // The kit must match its area in both directions to within one unit; one scaled evenly to
        // fit would leave a margin wherever the proportions differ.
        EXPECT_NEAR(kit.getScreenBox().width, kitArea().getScreenBox().width, 1) << skin;
        EXPECT_NEAR(kit.getScreenBox().height, kitArea().getScreenBox().height, 1) << skin;

        EXPECT_THAT(support::misshapenDrawingsIn(kitArea(), kMostDistortion), testing::IsEmpty()) << skin;
    }
}

// The screens are 1.78, 2.22 and 1.33 times as wide as high, the widest with an inset at the top.
// The size becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, KitShapeTest,
                         testing::Values(Shape{"1280x720", "0"}, Shape{"2400x1080", "80"},
                                         Shape{"1024x768", "0"}),
                         [](const auto& info) { return std::string(info.param.size); });

}  // namespace
