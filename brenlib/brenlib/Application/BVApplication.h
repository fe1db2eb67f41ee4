#pragma once

#include <memory>

#include "engine/Application.h"

class BVAudioEngine;

namespace brenlib {
class Validator;
class Vibrator;
}  // namespace brenlib

/// The base of an app's delegate. One exists, from the library's load to the end of the process. It
/// runs the start-up and relays the host's lifecycle.
class BVApplication : public engine::Application {
public:
    /// Null until the library has been loaded.
    static BVApplication* shared();
    BVApplication();
    ~BVApplication() override;

    /// Initialised during the start-up.
    BVAudioEngine* getAudioEngine() const { return _audioEngine.get(); }
    /// Holds closures back while the app is in the background, and runs them when it returns.
    brenlib::Validator* getDirectorValidator() const { return _directorValidator.get(); }
    brenlib::Vibrator* getVibrator() const { return _vibrator.get(); }

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillResignActive() override;

protected:
    /// Makes the application manager, which must be the shared one afterwards and stay alive.
    virtual bool createAppManager() = 0;
    /// The place to register handlers with `BVInitializer`.
    virtual void prepareCustomInitializers() {}

private:
    std::unique_ptr<BVAudioEngine> _audioEngine;
    std::unique_ptr<brenlib::Validator> _directorValidator;
    std::unique_ptr<brenlib::Vibrator> _vibrator;
};
