#pragma once

#include <string>

#include "brenlib/Application/BVAppConfig.h"

namespace engine {
class GLView;
class Scene;
}  // namespace engine

/// Takes the app from its launch to its first scene: configuration, temporary folder, view, services.
/// Engine thread only.
class Brenlib {
public:
    static Brenlib* shared();

    /// Does its work once.
    void initialize();
    /// Runs `scene` as the first one; needs `initialize`.
    void start(engine::Scene* scene);
    void end() {}

    void initGLContextAttrs();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    bool getInitialized() const { return _initialized; }
    /// Null before `initialize`.
    BVAppConfig* getAppConfig() const { return _appConfig; }
    /// The screen's size class; 1 unless `setupDeviceTypeAndSize` has been called.
    int getXSize() const { return _xSize; }
    bool isTablet() const { return _tablet; }
    bool isTabletResolution() const { return _tablet; }
    /// Shows the engine's statistics.
    void setDebugMode(bool debugMode);
    bool isDebugMode() const { return _debugMode; }

    /// The design resolution as configured, with its width fixed on a tablet and its height on a phone.
    void setupViewForFairyGUI();
    /// For an app that draws without the UI toolkit, from the images' "hd" folder.
    void setupViewForCocos();
    void setupViewForHybrid();
    /// Judges the screen by its size in inches, and returns whether it is a tablet's.
    bool setupDeviceTypeAndSize();

    static std::string getPackageName();
    static std::string getAppVersion();

private:
    Brenlib();
    ~Brenlib();
    void loadConfig();
    /// Null when the machine has no screen to give.
    engine::GLView* prepareView() const;

    bool _debugMode = false;
    bool _initialized = false;
    engine::RefPtr<BVAppConfig> _appConfig;
    int _xSize = 1;
    bool _tablet = false;
};
