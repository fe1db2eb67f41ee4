#pragma once

#include <string>
#include <vector>

namespace engine {

/// The one object through which the host's lifecycle reaches an app. Engine thread only.
class Application {
public:
    /// Null until one has been constructed.
    static Application* getInstance();
    Application();
    virtual ~Application();

    /// Called before the view is made, to choose its `GLContextAttrs`.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// For hosts that tell losing the focus from going to the background. Ours does not.
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillResignActive() {}

    /// Makes the view and launches the app; false when either fails.
    bool launch();

    /// The device's language, such as "en".
    static std::string getCurrentLanguageCode();
    /// Opens the address in the user's browser.
    static bool openURL(const std::string& url);
    /// Always four, in pixels: bottom, left, right, top.
    static std::vector<int> getSafeInsets();
};

}  // namespace engine
