/*
 * Builds a scene's view from its UI package, then keeps it in step with the ad banner and answers
 * the back key. init fills _params first, since the default name getters read it, then registers
 * resources, creates the view and only after that looks up its children. Touches and scene changes
 * go out on the event bus, where the test recorder can pick them up. A scene without a package
 * name has no view, so the helpers accept a missing view or area.
 */
#include "brenlib/Scene/BVBaseScene.h"

#include "brenlib/Ads/BVAds.h"
#include "brenlib/Brenlib.h"
#include "brenlib/Fairy/BVFairyUtils.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVEvents.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "ui/Package.h"
#include "ui/Text.h"

namespace {

constexpr int kRootZOrder = 1000;
constexpr int kDenseScreenXSize = 2;

}  // namespace

BVBaseScene* BVBaseScene::create(std::unique_ptr<BVBaseSceneParams> params) {
    return engine::create<BVBaseScene>(std::move(params));
}

BVBaseScene::~BVBaseScene() {
    BV_LOG_SCOPE();
    // Members are released only after this body has run, so the root is let go by hand, ahead of
    // the package that its view was made from.
    _root.reset();
    if (!_addedPackage.empty()) ui::Package::remove(_addedPackage);
}

bool BVBaseScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!engine::Scene::init()) return false;
    _params = params ? std::move(params) : std::make_unique<BVBaseSceneParams>();
    // A subclass may name its package by overriding getPackageName alone; the record then takes
    // over that name. A name already in the record stays.
    if (_params->packageName.empty()) _params->packageName = getPackageName();
    _root = BVGRoot::create(this, kRootZOrder);
    if (!_root) return false;

    // Comes before the check for a package, so a scene without a view still registers its fonts,
    // dependencies and components. For the others these have to be in place when the view is
    // created.
    registerResources();
    if (getPackageName().empty()) return true;
    if (!createView()) return false;
    setupAreas();
    applyTexts();
    reportTouches();
    return true;
}

void BVBaseScene::registerResources() const {
    for (const auto& [name, file] : getCustomFonts()) ui::registerFont(name, file);
    for (const auto& name : getDependenciesPackagesNames()) ui::Package::add(getPackagePath() + name);
    for (const auto& [address, factory] : getCustomComponents()) ui::Package::setExtension(address, factory);
}

bool BVBaseScene::createView() {
    const std::string package = getPackagePath() + getPackageName();
    if (ui::Package::add(package)) {
        // Noted only after a successful add, so the destructor removes nothing that this scene did
        // not add, yet still cleans up when creating the view fails.
        _addedPackage = package;
        setupScreenBranch();
        _view = ui::Package::create<ui::Component>(getPackageName(), getViewName());
    }
    if (!_view) {
        BVDebug::error(BV_TAG, "Could not create the view " + getViewName() + " of " + package, true);
        return false;
    }
    _view->setSize(_root->getSize());
    _root->addChild(_view);
    return true;
}

void BVBaseScene::setupScreenBranch() {
    // A size of 1 leaves the branch alone, while 2 or 3 selects "2x". This must happen before the
    // view is created from the package.
    if (Brenlib::shared()->getXSize() < kDenseScreenXSize) return;
    _screenBranch = "2x";
    ui::Package::setBranch(_screenBranch);
}

void BVBaseScene::setupAreas() {
    _bannerArea = findInView(getBannerAreaViewName());
    if (_bannerArea) _bannerArea->setHeight(BVAds::shared()->getBannerHeight());
    _safeArea = findInView(getSafeAreaViewName());
    updateSafeAreaBounds();
}

void BVBaseScene::applyTexts() const {
    for (const TranslatableItem& item : _params->items) {
        if (auto* child = findInView(item.path)) child->setText(item.prefix + item.localizedText());
    }
}

void BVBaseScene::reportTouches() const {
    for (const auto type : {ui::EventType::TouchBegin, ui::EventType::TouchEnd}) {
        // On the root, as popups lie beside the view.
        _root->addObserver(type, [](ui::Event& touch) {
            BVEventBus::shared()->post(BVBaseSceneButtonClickTestEvent{touch.target, &touch, touch.type,
                                                                       touch.position.x, touch.position.y});
        });
    }
}

ui::Object* BVBaseScene::findInView(const std::string& path) const {
    return _view && !path.empty() ? _view->getChild(path) : nullptr;
}

void BVBaseScene::bindClickListener(const std::string& path, ui::EventCallback callback, int tag) const {
    if (auto* child = findInView(path)) child->addClickListener(std::move(callback), tag);
}

void BVBaseScene::onEnter() {
    engine::Scene::onEnter();
    // Subscribed before the banner is shown or hidden, so that a change announced during that call
    // is not missed. The listener lasts until the exit transition starts and is made anew on the
    // next visit.
    _bannerListener = engine::EventDispatcher::shared().addCustomListener(
        BVEvents::bannerVisibilityDidChange, [this](const std::any&) { updateBannerArea(); });
    if (requiresBanner()) {
        BVAds::shared()->showBanner();
    } else {
        BVAds::shared()->hideBanner();
    }
}

void BVBaseScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // The recorder stores this name as a wait step, so renaming a scene class changes what newly
    // recorded tests wait for.
    BVEventBus::shared()->post(BVBaseSceneChangeSceneEvent{getClassName()});
}

void BVBaseScene::onExitTransitionDidStart() {
    engine::Scene::onExitTransitionDidStart();
    _bannerListener.reset();
}

void BVBaseScene::onExit() {
    engine::Scene::onExit();
    // Cleared only once the scene has left, so taps during the exit transition are still ignored,
    // and a scene that is returned to can navigate again.
    _waitingOnExit = false;
}

bool BVBaseScene::isBannerWanted() const {
    return requiresBanner() && BVAds::shared()->isBannerWanted();
}

void BVBaseScene::updateBannerArea() {
    if (isBannerWanted()) {
        showBannerArea();
    } else {
        hideBannerArea();
    }
    updateSafeAreaBounds();
}

void BVBaseScene::showBannerArea() {
    if (_bannerArea)
        _bannerArea->setSize(BVAds::shared()->getBannerWidth(), BVAds::shared()->getBannerHeight());
}

void BVBaseScene::hideBannerArea() {
    if (_bannerArea) _bannerArea->setSize(0, 0);
}

void BVBaseScene::updateSafeAreaBounds() {
    if (_safeArea) BVFairyUtils::positionOnSafeArea(_safeArea, isBannerWanted());
}

bool BVBaseScene::onKey(const engine::KeyEvent& event) {
    if (event.code != engine::KeyCode::Back) return false;
    // Acts on the release, but the press is reported as handled too, so neither half of the key
    // goes on to others.
    if (!event.pressed) onBackPressed();
    return true;
}

void BVBaseScene::onBackPressed() {
    BVDebug::verb(BV_TAG, "Back Pressed", true);
    // With A and then B pushed, the first back runs B, the second A, and the third closes the
    // scene unless it is a root. An empty function on the stack uses up one back and does nothing.
    if (_backActions.empty()) {
        if (!isRoot()) closeScene();
        return;
    }
    // Off the stack first: an action may register or push the one that the next back runs.
    const std::function<void()> action = std::move(_backActions.back());
    _backActions.pop_back();
    if (action) action();
}

void BVBaseScene::registerBackAction(std::function<void()> action) {
    _backActions.clear();
    pushBackAction(std::move(action));
}

void BVBaseScene::pushBackAction(std::function<void()> action) {
    _backActions.push_back(std::move(action));
}

void BVBaseScene::closeScene() {
    runOnceUntilExit([] { engine::Director::shared().popScene(); });
}

void BVBaseScene::runOnceUntilExit(const std::function<void()>& action) {
    // The flag is set before the action runs, so an action that itself calls closeScene or
    // runOnceUntilExit finds it taken, and that inner call does nothing.
    if (!std::exchange(_waitingOnExit, true)) action();
}
