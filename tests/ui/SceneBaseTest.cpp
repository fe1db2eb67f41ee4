/*
 * Runs scenes end to end on a simulated device, with taps and back presses driving the scene stack
 * of the shared Director. A test calls start() first, since that sets up the view, the texts and
 * the shared package, and then push() with Params whose values the Scene overrides report to the
 * base class. Results are read from the view's objects, the running scene, the captured picture or
 * the pulled sound. Callbacks append to local strings and counters, so one comparison checks both
 * the order and the number of calls.
 */
#include "brenlib/Ads/BVAds.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Fairy/BVFairyComponent.h"
#include "brenlib/Fairy/BVFairyUtils.h"
#include "brenlib/Fairy/BVSafeArea.h"
#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Jni.h"
#include "support/AppDriver.h"
#include "support/Paths.h"
#include "ui/Package.h"

namespace bases {

using engine::Director;
using engine::ResolutionPolicy;

struct Params : BVBaseSceneParams {
    // Tests that set no package get "Bases", the one whose folder start() provides as assets.
    Params() { packageName = "Bases"; }

    bool root = false;
    bool banner = false;
    BVBaseScene::CustomComponents components;
};

// The overrides read fields that only Params has, so a Scene must be created with a Params and not
// with a plain BVBaseSceneParams; push() takes care of that.
class Scene : public BVBaseScene {
public:
    bool isRoot() const override { return getParams<Params>().root; }
    bool requiresBanner() const override { return getParams<Params>().banner; }
    CustomComponents getCustomComponents() const override { return getParams<Params>().components; }
};

class SceneBaseTest : public support::AppDriver {
protected:
    // Returns void because the ASSERT macros need it. The sizes are in screen pixels, while the
    // design resolution is always 1280x720 and the policy decides which of its two sides is kept.
    void start(const std::string& size = "1280x720", int topInset = 0,
               ResolutionPolicy policy = ResolutionPolicy::FixedHeight) {
        setAsset("config/localization.json",
                 R"({"supportedLanguages": ["en", "es"], "defaultLanguage": "en"})");
        setAsset("localization/es.json", R"({"hello": "Hola, {0}"})");
        setAssets("fairy", support::buildPath("tests/ui/ui/Bases/package"));
        // The language differs from the default "en" above, so Spanish texts in a test show that
        // the device's language was chosen and not the fallback.
        startJava({"--size", size, "--top-inset", std::to_string(topInset), "--language", "es"});
        Director::shared().setGLView(engine::GLView::create("test"));
        Director::shared().getGLView()->setDesignResolutionSize(1280, 720, policy);
        ASSERT_TRUE(BVLocalization::initialize());
        ASSERT_TRUE(ui::Package::loadTranslations(readFile("localization/es.xml")));
        ASSERT_TRUE(ui::Package::add("fairy/tbx/GlobalComponents"));
    }

    // Each scene gets its own copy of the params, so one Params can serve several pushes. The step
    // lets the Director make the scene the running one before the test goes on.
    Scene* push(const Params& params = {}) {
        auto* scene = engine::create<Scene>(std::make_unique<Params>(params));
        Director::shared().pushScene(scene);
        step();
        return scene;
    }

    // The point is 10,10 inside the object, converted when called, so the tap follows an object
    // that has moved since.
    void tapOn(const ui::Object* object) { tap(object->localToGlobal({10, 10})); }
    static engine::Scene* running() { return Director::shared().getRunningScene(); }
};

// The size and the inset are in screen pixels, but the expected safe area is in design units.
struct Screen {
    std::string size;
    int topInset;
    ResolutionPolicy policy;
    engine::Rect safeArea;
};

// GoogleTest uses this to print the parameter, so a failing case is named by its screen size.
std::ostream& operator<<(std::ostream& stream, const Screen& screen) {
    return stream << screen.size;
}

class SafeAreaTest : public SceneBaseTest, public testing::WithParamInterface<Screen> {};

TEST_P(SafeAreaTest, LocalisedTextsLieInsideIt) {
    const auto& [size, topInset, policy, safe] = GetParam();
    start(size, topInset, policy);
    Params params;
    // "Hola, {0}" takes Ana, is put in capitals, and only then gets its prefix, which keeps its
    // small letter: "a) HOLA, ANA". The second item names a child that does not exist and must do
    // no harm.
    params.items = {{"greeting", "hello", true, {"Ana"}, "a) "}, {"no.such.child", "hello"}};
    const Scene* scene = push(params);

    EXPECT_EQ(scene->getSafeArea()->getScreenBox(), safe);
    EXPECT_EQ(BVSafeArea::margin(), (ui::Margin{.top = safe.y}));
    const ui::Object* greeting = scene->getView()->getChild("greeting");
    const ui::Object* described = scene->getView()->getChild("described");
    EXPECT_EQ(greeting->getText(), "a) HOLA, ANA");
    EXPECT_EQ(described->getText(), "Ajustes");
    EXPECT_EQ(greeting->getScreenBox().origin(), safe.origin());
    // The bottom right corner of `described` must meet that of the safe area. The width alone
    // serves as the right edge because the area starts at x 0 on each of the screens.
    const engine::Vec2 corner = described->localToGlobal({described->getWidth(), described->getHeight()});
    EXPECT_FLOAT_EQ(corner.x, safe.width);
    EXPECT_FLOAT_EQ(corner.y, safe.y + safe.height);

    const engine::Image picture = capture();
    const auto isInk = [](engine::Color pixel) { return pixel.r > 128; };
    // The index of the first bright pixel divided by the picture's width is its row. With no
    // bright pixel at all the index is the pixel count, so the row equals the picture's height and
    // the upper bound below fails.
    const auto firstInk = std::ranges::find_if(picture.pixels(), isInk) - picture.pixels().begin();
    EXPECT_GT(firstInk / picture.width(), topInset);
    // Rows are pixels, so the 60 design units are scaled first. At 2400x1080 the factor is 1.5,
    // and the first ink must lie between rows 90 and 180.
    EXPECT_LT(firstInk / picture.width(), topInset + 60 * BVFairyUtils::getScreenFactor().y);
}

// On the second screen the height of 720 is kept: 1080 / 720 gives 1.5 pixels a unit, so the width
// is 2400 / 1.5 = 1600, the inset 90 / 1.5 = 60 and the height left 660. On the third the width is
// kept: 1024 / 1280 gives 0.8, and 768 / 0.8 = 960.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    testing::Values(Screen{"1280x720", 0, ResolutionPolicy::FixedHeight, {0, 0, 1280, 720}},
                    Screen{"2400x1080", 90, ResolutionPolicy::FixedHeight, {0, 60, 1600, 660}},
                    Screen{"1024x768", 0, ResolutionPolicy::FixedWidth, {0, 0, 1280, 960}}));

TEST_F(SceneBaseTest, BackRunsTheActionsLatestFirstThenClosesTheScene) {
    start();
    Params rootParams;
    rootParams.root = true;
    const Scene* root = push(rootParams);
    Scene* scene = push();
    std::string ran;
    scene->pushBackAction([&] { ran += "replaced "; });
    // Registering drops the actions already there, so "replaced" must never run, whereas pushing
    // adds on top.
    scene->registerBackAction([&] { ran += "first "; });
    scene->pushBackAction([&] { ran += "second "; });

    pressBack();
    pressBack();
    EXPECT_EQ(ran, "second first ");
    EXPECT_EQ(running(), scene);
    // Both actions are used up, so this press closes the scene. The next one reaches the root,
    // which stays and does not end the Director.
    pressBack();
    EXPECT_EQ(running(), root);
    pressBack();
    EXPECT_EQ(running(), root);
    EXPECT_FALSE(Director::shared().hasEnded());
}

TEST_F(SceneBaseTest, AnActionThatLeavesAnotherBehindKeepsIt) {
    start();
    Params rootParams;
    rootParams.root = true;
    const Scene* root = push(rootParams);
    // An action that has run is taken off the stack, but one that it adds while running must stay.
    // Registering also drops the actions below; pushing keeps them.
    struct Case {
        const char* name;
        int actionsBelow;
        bool registers;
    };
    for (const Case& test : {Case{"alone, registers", 0, true}, Case{"alone, pushes", 0, false},
                             Case{"on top, registers", 1, true}, Case{"on top, pushes", 1, false}}) {
        SCOPED_TRACE(test.name);
        Scene* scene = push();
        std::string ran;
        for (int below = 0; below < test.actionsBelow; ++below)
            scene->pushBackAction([&] { ran += "below "; });
        // The closure must outlive the stack's change that it makes: its capture is still read after.
        scene->pushBackAction([&, scene, registers = test.registers, word = std::string(64, 'x')] {
            // This captures the test's own `ran`, not the closure around it, so `next` still works
            // once that closure is gone.
            const auto next = [&ran] { ran += "next "; };
            registers ? scene->registerBackAction(next) : scene->pushBackAction(next);
            // A text of 64 characters is too long for the usual in-place storage of std::string,
            // so this read touches memory that the closure owns.
            ran += word.substr(0, 5) + " ";
        });

        pressBack();
        pressBack();
        EXPECT_EQ(ran, "xxxxx next ");
        EXPECT_EQ(running(), scene) << "the action left behind runs in place of closing";
        // Only here has the action below survived, so one more press is needed before the scene
        // can close.
        if (test.actionsBelow > 0 && !test.registers) {
            pressBack();
            EXPECT_EQ(ran, "xxxxx next below ");
        }
        pressBack();
        EXPECT_EQ(running(), root);
    }
}

TEST_F(SceneBaseTest, NavigatesOnceEachVisit) {
    start();
    push();
    Scene* middle = push();
    int navigations = 0;
    for (int taps = 0; taps < 2; ++taps) middle->runOnceUntilExit([&] { ++navigations; });
    EXPECT_EQ(navigations, 1);

    Scene* top = push();
    // Two presses in the same frame must close one scene only. A second close would take `middle`
    // away too and show the scene pushed first.
    top->onBackPressed();
    top->onBackPressed();
    step();
    EXPECT_EQ(running(), middle);
    // Leaving `middle` for `top` and coming back starts a new visit, so the action may run once
    // more.
    middle->runOnceUntilExit([&] { ++navigations; });
    EXPECT_EQ(navigations, 2);
}

TEST_F(SceneBaseTest, ReportsArrivalsAndTouches) {
    start();
    std::vector<std::string> heard;
    // Declared after `heard`, so it is destroyed before the vector that its callbacks write to.
    TokenHolder events;
    events.listen<BVBaseSceneChangeSceneEvent>([&](const auto& event) { heard.push_back(event.sceneName); });
    events.listen<BVBaseSceneButtonClickTestEvent>([&](const auto& event) {
        EXPECT_EQ(engine::Vec2(event.x, event.y), engine::Vec2(130, 310));
        heard.push_back(std::to_string(static_cast<int>(event.type)) +
                        BVFairyUtils::getFullPath(event.object));
    });
    const Scene* scene = push();
    push();
    pressBack();
    // A listener that keeps a touch to itself does not hide it from the report.
    ui::Object* button = scene->getView()->getChild("panel.btnPlay");
    button->addListener(ui::EventType::TouchBegin, [](ui::Event& event) { event.stopPropagation(); });
    tapOn(button);

    // Three arrivals, the return by the back press included, and two reports for the tap. This
    // must be an ASSERT, as the lines below index up to 4.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[2], "bases::Scene");
    EXPECT_TRUE(heard[3].starts_with("10panel.btnPlay")) << heard[3];
    // Both reports of a tap name the same object; only the two digits of the type in front differ.
    EXPECT_EQ(heard[4], "12" + heard[3].substr(2));
}

TEST_F(SceneBaseTest, TheBannerAreaFollowsTheBannerOfScenesThatWantOne) {
    start();
    BVCocosThread::initialize();
    BVAds::shared()->initialize(true);
    Params params;
    params.banner = true;
    // The scene stays on the stack beneath the next one, so `area` remains valid to the end of the
    // test.
    const ui::Object* area = push(params)->getBannerArea();
    EXPECT_EQ(area->getHeight(), 0);
    engine::jni::callStatic("com/brenvikstudios/brenlib/ads/AdsManager", "scriptBanner", 0.5f, 0.125f);
    ASSERT_TRUE(waitUntil([&] { return area->getHeight() > 0; }));
    // The banner's size arrives as fractions of the screen: 0.5 * 1280 = 640 and 0.125 * 720 = 90.
    // It sits at the bottom, at y 720 - 90 = 630.
    EXPECT_EQ(area->getBox(), (engine::Rect{0, 630, 640, 90}));

    EXPECT_EQ(push()->getBannerArea()->getSize(), engine::Size());
    EXPECT_FALSE(BVAds::shared()->isBannerVisible());
    EXPECT_EQ(area->getHeight(), 90) << "a covered scene does not listen";
    pressBack();
    EXPECT_TRUE(BVAds::shared()->isBannerVisible());
}

TEST_F(SceneBaseTest, AUiSoundIsLoadedByItsFirstClickAndThenPlaysAtOnce) {
    using support::Sound;
    start();
    BVCocosThread::initialize();
    BVApplication::shared()->getAudioEngine()->initialize();
    BVSoundController::shared()->initialize();
    setAsset("fairy/beep.wav", Sound::tone(1000, 0.05).toWav());
    setAsset("fairy/Clicky.fui", R"(<package><sound name="beep" file="beep.wav"/>
        <component name="Main"><button sound="beep"/></component></package>)");
    Params params;
    params.packageName = "Clicky";
    push(params);

    tap({10, 10});
    // Loading takes an unknown time, so sound is pulled in short pieces until one is heard.
    ASSERT_TRUE(waitUntil([] { return !Sound::pullSeconds(0.1).isSilent(); }));
    // Drains the rest of the 0.05 second tone; otherwise the peak below could come from the first
    // click.
    Sound::pullSeconds(0.5);
    tap({10, 10});
    EXPECT_GT(Sound::pullSeconds(0.5).peak(), 0.1f);

    ui::Root::setSoundVolumeScale(0);
    tap({10, 10});
    EXPECT_TRUE(Sound::pullSeconds(0.1).isSilent());
}

TEST_F(SceneBaseTest, KeepsItsPackageOnlyWhileItLives) {
    start();
    // A scene without params lies at the bottom, so the last Scene can close and still leave one
    // running.
    Director::shared().pushScene(BVBaseScene::create(nullptr));
    step();
    push();
    push();
    pressBack();
    // One of the two scenes that share the package is still open, so closing the other must not
    // remove it.
    EXPECT_TRUE(ui::Package::isAdded("Bases"));
    pressBack();
    step();
    EXPECT_FALSE(ui::Package::isAdded("Bases"));
}

TEST_F(SceneBaseTest, AMissingPackageOrViewGivesNoScene) {
    start();
    Params noPackage, noView;
    noPackage.packageName = "Missing";
    noView.viewName = "Missing";
    EXPECT_EQ(engine::create<Scene>(std::make_unique<Params>(noPackage)), nullptr);
    EXPECT_EQ(engine::create<Scene>(std::make_unique<Params>(noView)), nullptr);
    // The second attempt names a package that exists and fails at its view, and must not leave
    // that package added.
    EXPECT_FALSE(ui::Package::isAdded("Bases"));
}

TEST_F(SceneBaseTest, ARegisteredComponentBindsClicksTextsAndHooks) {
    start();
    std::string calls;
    BVFairyComponentParams panelParams;
    panelParams.clickBindings = {{"missing", [&](ui::Event&) { calls += "missing "; }},
                                 {"btnPlay", [&](ui::Event&) { calls += "click "; }}};
    // The fifth value is not used for a component's texts: the heading reads "HOLA, ANA", while a
    // scene's item puts it in front.
    panelParams.texts = {{"heading", "hello", true, {"Ana"}, "ignored"}, {"missing", "hello"}};
    panelParams.constructCallback = [&](auto* panel) {
        calls += panel->getChild("heading")->getText() + " ";
    };
    panelParams.enterCallback = [&](auto*) { calls += "enter "; };
    panelParams.backCallback = [&] { calls += "back "; };
    Params params;
    // The factory copies `panelParams` at each call, because create() takes ownership of what it
    // is given.
    params.components = {
        {"ui://Bases/Panel",
         [&] { return BVFairyComponent::create(std::make_unique<BVFairyComponentParams>(panelParams)); }}};
    auto* panel = push(params)->getView()->getChild<BVFairyComponent>("panel");
    ASSERT_TRUE(panel);

    tapOn(panel->getChild("btnPlay"));
    panel->onBackPressed();
    EXPECT_EQ(calls, "HOLA, ANA enter click back ");

    panel->setControllerValue("state", "busy");
    EXPECT_EQ(panel->getPage("state"), 2);
    panel->setControllerIndex("state", 1);
    EXPECT_EQ(panel->getPage("state"), 1);

    // Coming back to a covered scene counts as entering. The listener assigns instead of
    // appending, so the comparison also fails if something is added after it.
    panel->setOnEnterListener([&](auto*) { calls = "entered again"; });
    push();
    pressBack();
    EXPECT_EQ(calls, "entered again");
}

TEST_F(SceneBaseTest, HelpersBuildLocateAndCentreObjects) {
    start("2400x1080", 90);
    Director::shared().pushScene(BVBaseScene::create(nullptr));
    step();
    EXPECT_EQ(BVFairyUtils::createMainView("Bases", "Missing", false), nullptr);
    ui::Component* view = BVFairyUtils::createMainView("Bases", "Main", false);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getChild("safeArea")->getBox(), (engine::Rect{0, 60, 1600, 660}));

    ui::Object* button = view->getChild("panel.btnPlay");
    EXPECT_EQ(BVFairyUtils::getFullPath(button), "panel.btnPlay");
    EXPECT_EQ(BVFairyUtils::getFullPath(view->getParent()), "view");
    EXPECT_EQ(BVFairyUtils::getScreenPosition(button), engine::Vec2(120, 300));
    // 2400 / 1600 and 1080 / 720 both give 1.5 pixels a design unit.
    EXPECT_EQ(BVFairyUtils::getScreenFactor(), engine::Vec2(1.5f, 1.5f));
    BVFairyUtils::center(button);
    EXPECT_EQ(BVFairyUtils::getCenter(button), engine::Vec2(200, 100));

    int clicks = 0;
    BVFairyUtils::addSingleTimeClickListener(
        button, [&](ui::Event&) { ++clicks; }, 7);
    tapOn(button);
    tapOn(button);
    EXPECT_EQ(clicks, 1);
}

}  // namespace bases
