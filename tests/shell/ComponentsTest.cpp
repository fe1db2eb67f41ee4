/*
 * Tests the loading overlay, the clear colour taken from the look, and loaders that show remote
 * pictures. The overlay tests launch to the consent scene, cover it or a scene pushed on top, and
 * move time forward to see when a hide takes effect. The look test patches the packaged resources
 * before launch. The picture tests serve files from a local server to two loaders, so that one can
 * show when a download has ended while the other is being examined.
 */
#include "Components/TBXLoad.h"
#include "Scenes/TBXSceneParams.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "shell/ShellTest.h"
#include "support/Paths.h"
#include "ui/Loader.h"
#include "ui/ProgressBar.h"
#include "ui/Transition.h"

namespace {

struct PlainScene : BVBaseScene {};

using OverlayTest = ShellTest;

TEST_F(OverlayTest, CoversTheSceneAndShieldsItUntilHidden) {
    launchAt([] { return app().getGDPRScene(); }, {"--size", "1024x768"});
    const engine::RefPtr<tbx::Load> overlay = tbx::Load::create();
    ASSERT_TRUE(overlay);
    const auto* bar = overlay->getChild<ui::ProgressBar>("n3");
    // A hide asked for before the overlay is up must have no effect on the show() that follows.
    overlay->scheduleHideFunction(0);
    overlay->registerFunction(0);
    overlay->setProgressVisible(true);
    // show() starts the bar at 0, so this 80 is dropped.
    overlay->setProgressValue(80);
    overlay->show();
    EXPECT_EQ(bar->getValue(), 0);
    overlay->setProgressValue(60);
    // Showing an overlay that is already up does not reset the bar: it still reads 60 half a
    // second later.
    overlay->show();
    advance(0.5f);
    EXPECT_EQ(bar->getValue(), 60);
    EXPECT_TRUE(bar->isShownOnStage());
    EXPECT_EQ(overlay->getSize(), engine::Director::shared().getWinSize());
    screenshot("loading");

    const engine::Vec2 link = centerOf("componentText.n9");
    tap(link);
    // The tap lands on the link's position but the overlay swallows it; the same tap works after
    // hide().
    EXPECT_TRUE(journal().find("link").empty());
    overlay->hide();
    tap(link);
    EXPECT_EQ(journal().find("link").size(), 1u);
    EXPECT_FALSE(overlay->getChild<ui::Component>("n0")->getTransition("animLoadLoop")->isPlaying());
}

TEST_F(OverlayTest, AScheduledHideHappensOnce) {
    launchAt([] { return app().getGDPRScene(); });
    const engine::RefPtr<tbx::Load> overlay = tbx::Load::create();
    overlay->show(runningScene());
    // The bar stays hidden unless setProgressVisible(true) was called.
    EXPECT_FALSE(overlay->getChild("n3")->isVisible());
    overlay->scheduleHideFunction(1.5f);
    // The hide is due at 1.5 seconds: still on stage at 1.4, gone by 1.6.
    advance(1.4f);
    EXPECT_TRUE(overlay->isOnStage());
    advance(0.2f);
    EXPECT_FALSE(overlay->isOnStage());
    overlay->show();
    // Longer than the 1.5 second delay, so a timer that repeated would hide the overlay again.
    advance(2);
    EXPECT_TRUE(overlay->isOnStage());
}

/// Says when it is gone.
struct PassingScene : BVBaseScene {
    ~PassingScene() override { *gone = true; }
    // Has to be set before the scene is destroyed, because the destructor writes through it.
    bool* gone = nullptr;
};

TEST_F(OverlayTest, OutlivesTheSceneItCovered) {
    launchAt([] { return app().getGDPRScene(); });
    // This reference keeps the overlay alive when the scene it covers is destroyed.
    const engine::RefPtr<tbx::Load> overlay = tbx::Load::create();
    bool gone = false;
    auto* passing = engine::create<PassingScene>();
    passing->gone = &gone;
    engine::Director::shared().pushScene(passing);
    step();
    overlay->show(passing);
    engine::Director::shared().popScene();
    ASSERT_TRUE(waitUntil([&] { return gone; }));

    // These come while the overlay has no scene. If they were kept, the next show() would be
    // undone 0.1 seconds later.
    overlay->scheduleHideFunction(0.1f);
    overlay->registerFunction(0.1f);
    overlay->hide();
    overlay->show();
    advance(0.5f);
    EXPECT_TRUE(overlay->isOnStage()) << "a hide meant for the scene that went";
    overlay->scheduleHideFunction(0.1f);
    advance(0.2f);
    EXPECT_FALSE(overlay->isOnStage());
}

TEST_F(OverlayTest, ShowsAtTheNextAskOnceItHadNoSceneToCoverOrItsSceneHasGone) {
    launchAt([] { return app().getGDPRScene(); });
    const engine::RefPtr<tbx::Load> overlay = tbx::Load::create();
    // A bare engine::Scene is not a BVBaseScene, so show() without an argument finds nothing to
    // cover. It must not count as showing then, or the next show() would be taken for a repeat.
    engine::Director::shared().pushScene(engine::create<engine::Scene>());
    step();
    overlay->show();
    EXPECT_FALSE(overlay->isShowing()) << "no scene of ours is running";
    engine::Director::shared().popScene();
    step();
    overlay->show();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(overlay->isOnStage());
    overlay->hide();

    bool gone = false;
    auto* passing = engine::create<PassingScene>();
    passing->gone = &gone;
    engine::Director::shared().pushScene(passing);
    step();
    overlay->show(passing);
    engine::Director::shared().popScene();
    ASSERT_TRUE(waitUntil([&] { return gone; }));
    // The scene took the overlay down with it without a call to hide(), yet the state has to
    // follow.
    EXPECT_FALSE(overlay->isShowing());
    overlay->show();
    EXPECT_TRUE(overlay->isOnStage());
    advance(0.2f);
    EXPECT_TRUE(overlay->getChild<ui::Component>("n0")->getTransition("animLoadLoop")->isPlaying());
}

TEST_F(OverlayTest, AnOverlayWithoutItsPartsStillCoversAndHides) {
    launchAt([] { return app().getGDPRScene(); });
    // Default params name no view, so there is no bar or animation to drive. The wish to show
    // progress is still remembered by the overlay itself.
    const engine::RefPtr<tbx::Load> overlay = tbx::Load::create(std::make_unique<BVFairyComponentParams>());
    ASSERT_TRUE(overlay);
    overlay->setProgressVisible(true);
    overlay->setProgressValue(50);
    overlay->show();
    EXPECT_TRUE(overlay->isOnStage());
    EXPECT_TRUE(overlay->isProgressVisible());
    overlay->scheduleHideFunction(0.1f);
    advance(0.2f);
    EXPECT_FALSE(overlay->isOnStage());
}

using LookTest = ShellTest;

TEST_F(LookTest, TheScreensThatLeaveTheGroundBareClearToTheGroundOfTheLook) {
    const std::string resources = readFile(support::buildPath("ui/Resources/package/Resources.fui"));
    const std::string ground = R"(<color name="ground" value=")";
    const size_t at = resources.find(ground);
    ASSERT_NE(at, std::string::npos);
    for (const char* folder : {"fairy/tbx/", "brenlib/fairy/"}) {
        // The value starts right after the matched text and is seven characters long, "#" and six
        // digits. Replacing exactly those leaves the rest of the XML as it was.
        setAsset(folder + std::string("Resources.fui"),
                 std::string(resources).replace(at + ground.size(), 7, "#102030"));
    }
    launchAt([] { return scenes().goToPadsScene(true); });
    constexpr engine::Color kGround{0x10, 0x20, 0x30};
    EXPECT_EQ(engine::Director::shared().getClearColor(), kGround);

    // Resets the colour left by the pads scene, so the lessons scene has to set it itself.
    engine::Director::shared().setClearColor({});
    scenes().goToLessonsScene(pack(), 0, false);
    step();
    EXPECT_EQ(engine::Director::shared().getClearColor(), kGround);
}

// Opens a plain scene holding two loaders, with the app's service address pointing at the local
// server. Nothing is served until a test asks for it, so an early request fails.
class RemotePictureTest : public ShellTest {
protected:
    static constexpr char kPicture[] = "http://content.localhost/kits/studio/thumb.PNG";

    void SetUp() override {
        setAssets("fairy/tbx", support::buildPath("tests/ui/shell/Pictures/package"));
        launchAt(
            [] {
                return scenes().open<PlainScene>("Pictures", std::make_unique<tbx::SceneParams>("Pictures"));
            },
            {"--service", server.address()});
        left = find<ui::Loader>("left");
        right = find<ui::Loader>("right");
    }

    void servePicture() { server.serve("/kits/studio/thumb.PNG", {.body = readFile("initial/fo/Rock.png")}); }

    support::TestServer server;
    ui::Loader* left = nullptr;
    ui::Loader* right = nullptr;
};

TEST_F(RemotePictureTest, IsDownloadedOnceAndThenReadFromTheCache) {
    servePicture();
    left->setSource(kPicture);
    right->setSource(kPicture);
    ASSERT_TRUE(waitUntil([&] { return left->hasContent() && right->hasContent(); }));
    // The cached file is named after the picture's folder, with a lower-case extension:
    // /kits/studio/thumb.PNG becomes images/studio.png.
    EXPECT_EQ(left->getSource(), writablePath("images/studio.png"));

    left->setSource("");
    left->setSource(kPicture);
    // No waiting here: the cached file is loaded at once, and the request count stays at one for
    // both loaders.
    EXPECT_TRUE(left->hasContent());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(RemotePictureTest, NeverReachesALoaderThatHasMovedOnOrIsGone) {
    servePicture();
    for (const std::string next : {"", "icon:close", "initial/fo/Pop.png"}) {
        right->setSource(kPicture);
        left->setSource(kPicture);
        left->setSource(next);
        // Both loaders asked for the same picture, so once the right one has it, a late delivery
        // to the left one would have shown.
        ASSERT_TRUE(waitUntil([&] { return right->hasContent(); }));
        EXPECT_EQ(left->getSource(), next);
        // Without this the next round would read the cache and no download would be under way when
        // the left loader changes.
        files().removeFile(right->getSource());
    }
    right->setSource(kPicture);
    left->setSource(kPicture);
    left->removeFromParent();
    EXPECT_TRUE(waitUntil([&] { return right->hasContent(); }));
}

TEST_F(RemotePictureTest, AFailureShowsAndIsTriedAgain) {
    left->setSource(kPicture);
    ASSERT_TRUE(waitUntil([&] { return left->hasFailed(); }));
    // An answer that is not a picture counts as a failure too. It must not stay in the cache, or
    // the last request would find it there.
    server.serve("/kits/studio/thumb.PNG", {"<html>Sign in</html>"});
    right->setSource(kPicture);
    ASSERT_TRUE(waitUntil([&] { return right->hasFailed(); }));
    servePicture();
    left->setSource("");
    left->setSource(kPicture);
    EXPECT_TRUE(waitUntil([&] { return left->hasContent(); }));
}

TEST_F(RemotePictureTest, AnAddressCannotLeadOutOfTheCache) {
    // The folder before "thumb" names the cached file, so "..", "." and an empty one are refused
    // at once, with no download to wait for.
    for (const char* path : {"/kits/../thumb", "/kits/./thumb", "/kits//thumb"}) {
        left->setSource(std::string("http://content.localhost") + path);
        EXPECT_TRUE(left->hasFailed()) << path;
    }
}

}  // namespace
