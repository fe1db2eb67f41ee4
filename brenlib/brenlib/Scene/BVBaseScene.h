#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brenlib/Fairy/BVGRoot.h"
#include "brenlib/Fairy/TranslatableItem.h"
#include "engine/Lifetime.h"
#include "engine/Scene.h"
#include "engine/Subscription.h"

/// Names the view that a scene shows. Subclasses add what their scene needs.
struct BVBaseSceneParams {
    virtual ~BVBaseSceneParams() = default;

    /// The folder of the UI packages, in the assets.
    std::string packagePath = "fairy/";
    std::string packageName;
    std::string viewName = "Main";
    /// Children of the view that follow the safe area and the ad banner; a view need have neither.
    std::string safeAreaViewName = "safeArea";
    std::string bannerAreaViewName = "adsBannerArea";
    std::vector<TranslatableItem> items;
};

/// Posted on the event bus each time a scene has become the running one.
struct BVBaseSceneChangeSceneEvent {
    /// With its namespace, such as "tbx::MenuScene".
    std::string sceneName;
};

/// Posted on the event bus when a finger comes down on anything of a scene's UI, popups included, and when
/// it lifts. The pointers are good for the notification only.
struct BVBaseSceneButtonClickTestEvent {
    ui::Object* object = nullptr;
    ui::Event* context = nullptr;
    ui::EventType type = ui::EventType::TouchBegin;
    /// In design units.
    float x = 0;
    float y = 0;
};

/// The base of every scene: builds its view from a UI package, fits it to the safe area and the banner, and
/// answers the back key. Overrides of `init` and of the stage hooks call the base first. Engine thread only.
class BVBaseScene : public engine::Scene {
public:
    /// Name and file.
    using CustomFonts = std::vector<std::pair<std::string, std::string>>;
    /// A "ui://" address, and what makes the components of that address.
    using CustomComponents = std::vector<std::pair<std::string, std::function<ui::Component*()>>>;

    static BVBaseScene* create(std::unique_ptr<BVBaseSceneParams> params);
    ~BVBaseScene() override;
    bool init() override { return init(nullptr); }
    /// Null stands for a default record. Without a package name the scene has no view; false when the
    /// package or its view cannot be loaded.
    virtual bool init(std::unique_ptr<BVBaseSceneParams> params);

    virtual std::string getPackageName() const { return _params->packageName; }
    virtual std::string getPackagePath() const { return _params->packagePath; }
    virtual std::string getViewName() const { return _params->viewName; }
    virtual std::string getSafeAreaViewName() const { return _params->safeAreaViewName; }
    virtual std::string getBannerAreaViewName() const { return _params->bannerAreaViewName; }
    virtual bool requiresBanner() const { return true; }
    virtual CustomFonts getCustomFonts() const { return {}; }
    /// Added from the scene's folder before its own package, and never removed.
    virtual std::vector<std::string> getDependenciesPackagesNames() const { return {}; }
    virtual CustomComponents getCustomComponents() const { return {}; }
    /// The back key does not close a root scene.
    virtual bool isRoot() const { return false; }

    ui::Component* getView() const { return _view; }
    BVGRoot* getGRoot() const { return _root; }
    ui::Object* getSafeArea() const { return _safeArea; }
    ui::Object* getBannerArea() const { return _bannerArea; }
    /// Does nothing when the view has no such child.
    void bindClickListener(const std::string& path, ui::EventCallback callback, int tag = 0) const;

    /// Takes the latest back action off the stack and runs it, so that what it registers or pushes stays for
    /// the next back; with none, closes the scene.
    virtual void onBackPressed();
    /// In place of all the others.
    void registerBackAction(std::function<void()> action);
    void pushBackAction(std::function<void()> action);

    /// Pops the running scene, once a visit.
    virtual void closeScene();
    /// Runs `action` unless one has already run during this visit: a double tap navigates once.
    void runOnceUntilExit(const std::function<void()>& action);
    void setIsWaitingOnExit(bool waiting) { _waitingOnExit = waiting; }

    void updateBannerArea();
    void showBannerArea();
    void hideBannerArea();
    void updateSafeAreaBounds();

    /// `callback`, made to do nothing once the scene is gone: the scene's own callbacks that may come late,
    /// and whoever remembers the scene without keeping it alive. A scene needs no `Lifetime` of its own.
    template <class Callback>
    auto guard(Callback callback) const {
        return _lifetime.guard(std::move(callback));
    }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    bool onKey(const engine::KeyEvent& event) override;

protected:
    /// Dense screens take their package items from the branch "2x".
    virtual void setupScreenBranch();

    /// The record that `init` was given, which must be a `Params`.
    template <class Params>
    Params& getParams() const {
        return dynamic_cast<Params&>(*_params);
    }

    std::unique_ptr<BVBaseSceneParams> _params;
    engine::RefPtr<BVGRoot> _root;
    engine::RefPtr<ui::Component> _view;

private:
    void registerResources() const;
    bool createView();
    void setupAreas();
    void applyTexts() const;
    void reportTouches() const;
    ui::Object* findInView(const std::string& path) const;
    bool isBannerWanted() const;

    /// The path of the package that this scene added, and removes when it goes.
    std::string _addedPackage;
    bool _waitingOnExit = false;
    engine::Subscription _bannerListener;
    std::vector<std::function<void()>> _backActions;
    engine::RefPtr<ui::Object> _safeArea;
    engine::RefPtr<ui::Object> _bannerArea;
    std::string _screenBranch = "Trunk";
    engine::Lifetime _lifetime;
};
