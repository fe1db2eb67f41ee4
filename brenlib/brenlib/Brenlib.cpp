/*
 * Brings the app up from its configuration and passes its life cycle on to the audio engine and
 * the Director. `initialize` loads config/app.json, deals with unfinished packages and leftover
 * downloads, sets up the view that the config asks for and then initializes the services; `start`
 * refuses to run a scene before that. The view setups share one GLView and one tablet flag, so
 * their order matters.
 */
#include "brenlib/Brenlib.h"

#include <algorithm>
#include <cmath>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Application/BVInitializer.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Network/BVDownloader.h"
#include "brenlib/Network/BVPackage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Jni.h"

using engine::Director;
using engine::ResolutionPolicy;

namespace {

// The Java class whose static methods give the package name and version. JNI finds both by name at
// run time, so a rename on the Java side still compiles here.
constexpr const char* kApplicationClass = "com/brenvikstudios/brenlib/app/Application";
constexpr float kAnimationInterval = 1.0f / 60;
/// Short side over long side; just above that of 16:9.
constexpr double kTabletRatio = 0.563;
constexpr float kTabletInches = 7;
constexpr float kDpiPerSizeClass = 160;
constexpr int kLargestSizeClass = 3;

ResolutionPolicy policyFor(bool tablet) {
    return tablet ? ResolutionPolicy::FixedWidth : ResolutionPolicy::FixedHeight;
}

}  // namespace

Brenlib* Brenlib::shared() {
    static auto* instance = new Brenlib;
    return instance;
}

Brenlib::Brenlib() {
    Director::shared().setDisplayStats(false);
}

Brenlib::~Brenlib() {
    BV_LOG_SCOPE();
    _appConfig.reset();
}

void Brenlib::initialize() {
    // The flag turns true before the work is done, so a call made from within one of these steps
    // returns at once, and `getInitialized` says true while the config is still loading.
    if (std::exchange(_initialized, true)) return;
    BVDebug::log("Brenlib", "Package name = " + getPackageName());
    BVDebug::log("Brenlib", "Version = " + getAppVersion());
    loadConfig();

    BVPackage::finishInterrupted();
    BVDownloader::shared()->removeLeftovers();

    // Both setups read `_appConfig`, so it must be loaded by now. When the config asks for both,
    // the second one's design resolution is set last, while the first one's search path stays.
    if (_appConfig->getUsesCocos()) setupViewForCocos();
    if (_appConfig->getUsesFairyGUI()) setupViewForFairyGUI();
    Director::shared().setDisplayStats(_debugMode);
    BVInitializer::shared()->initialize();
}

void Brenlib::loadConfig() {
    BVJson::Document document;
    BVDebug::ensure(BVJson::parseFile("config/app.json", document),
                    "App Config at config/app.json coult not be loaded.");
    _appConfig = BVAppConfig::create(document);
    BVDebug::ensure(_appConfig != nullptr, "App Config could not be loaded.");
}

void Brenlib::start(engine::Scene* scene) {
    if (!_initialized)
        return BVDebug::error("SetupViewForFairyGUI", "You must initialize Brenlib before starting it.");
    Director::shared().runWithScene(scene);
}

void Brenlib::initGLContextAttrs() {
    engine::GLView::setGLContextAttrs(
        {.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8, .depthBits = 24, .stencilBits = 8});
}

void Brenlib::applicationDidEnterBackground() {
    BV_LOG_SCOPE();
    BVEventBus::shared()->post(BVEvents::ApplicationDidEnterBackground{});
    BVApplication::shared()->getAudioEngine()->pause();
    Director::shared().stopAnimation();
}

void Brenlib::applicationWillEnterForeground() {
    BV_LOG_SCOPE();
    BVEventBus::shared()->post(BVEvents::ApplicationWillEnterForeground{});
    BVApplication::shared()->getAudioEngine()->resume();
    Director::shared().startAnimation();
}

void Brenlib::setDebugMode(bool debugMode) {
    _debugMode = debugMode;
    Director::shared().setDisplayStats(debugMode);
}

engine::GLView* Brenlib::prepareView() const {
    Director& director = Director::shared();
    if (!director.getGLView()) director.setGLView(engine::GLView::create(_appConfig->getTitle()));
    director.setAnimationInterval(kAnimationInterval);
    // The host's view was made before the title was known.
    if (director.getGLView()) director.getGLView()->setTitle(_appConfig->getTitle());
    return director.getGLView();
}

void Brenlib::setupViewForFairyGUI() {
    engine::GLView* view = prepareView();
    if (!view) return;
    const auto [width, height] = view->getFrameSize();
    // Short over long gives the same ratio in portrait and landscape. A 1536x2048 frame gives
    // 0.75, a tablet; 1080x1920 gives 0.5625, which stays just under the limit.
    const float ratio = std::min(width, height) / std::max(width, height);
    BVDebug::log("TABLET SCREEN", "Width: " + std::to_string(width) + " Height: " + std::to_string(height) +
                                      " Aspect Ratio: " + std::to_string(ratio));
    _tablet = ratio > kTabletRatio;
    const engine::Size design = _appConfig->getDesignResolution();
    view->setDesignResolutionSize(design.width, design.height, policyFor(_tablet));
}

void Brenlib::setupViewForCocos() {
    engine::GLView* view = prepareView();
    if (!view) return;
    const engine::Size frame = view->getFrameSize();
    const float height = _appConfig->getDesignResolution().height;
    // The configured height is kept and the width follows the frame's shape: 1920x1080 with a
    // height of 640 gives a width of about 1138. The configured width plays no part.
    view->setDesignResolutionSize(frame.width / frame.height * height, height, policyFor(_tablet));
    Director::shared().setContentScaleFactor(1);
    engine::FileUtils::shared().setSearchPaths({BVPath::join(_appConfig->getImagesPath(), "hd")});
}

void Brenlib::setupViewForHybrid() {
    setupViewForCocos();
    setupViewForFairyGUI();
}

// Needs a GLView, so a view setup has to come first. The result overwrites the tablet flag that
// `setupViewForFairyGUI` took from the aspect ratio.
bool Brenlib::setupDeviceTypeAndSize() {
    const float dpi = Director::shared().getGLView()->getDPI();
    const engine::Size window = Director::shared().getWinSize();
    // Rounding to hundredths lets a diagonal of 6.996 inches count as 7.
    const float diagonal = std::round(100 * std::hypot(window.width / dpi, window.height / dpi)) / 100;
    // One class for each 160 dpi, rounded to the nearest: 264 dpi gives 2, and 640 dpi would give
    // 4 but is held at 3. Below 80 dpi the class is 0.
    _xSize = std::min(static_cast<int>(std::lround(dpi / kDpiPerSizeClass)), kLargestSizeClass);
    _tablet = diagonal >= kTabletInches;
    return _tablet;
}

std::string Brenlib::getPackageName() {
    return engine::jni::callStatic<std::string>(kApplicationClass, "getPackageName");
}

std::string Brenlib::getAppVersion() {
    return engine::jni::callStatic<std::string>(kApplicationClass, "getAppVersion");
}
