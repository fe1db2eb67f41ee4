/*
 * Drives the library from the host application's callbacks. Launching registers custom handlers,
 * initialises the library, makes the app manager and starts the splash scene, in that order. Later
 * callbacks inform the library and attribution where they need it, then dispatch an event for the
 * rest of the app.
 */
#include "brenlib/Application/BVApplication.h"

#include "attribution/Adjust2dx.h"
#include "brenlib/Application/BVValidator.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Brenlib.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVVibrator.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

using engine::EventDispatcher;

BVApplication* BVApplication::shared() {
    // Gives null when there is no instance or when it is not a BVApplication.
    return dynamic_cast<BVApplication*>(getInstance());
}

BVApplication::BVApplication()
    : _audioEngine(std::make_unique<BVAudioEngine>()),
      _directorValidator(
          std::make_unique<brenlib::Validator>([] { return engine::Director::shared().isValid(); })),
      _vibrator(brenlib::Vibrator::createForPlatform()) {}

BVApplication::~BVApplication() {
    BV_LOG_SCOPE();
    // The library ends first, while the audio engine and the validator still exist. The vibrator
    // goes last, with the remaining members.
    Brenlib::shared()->end();
    _audioEngine.reset();
    _directorValidator.reset();
}

void BVApplication::initGLContextAttrs() {
    BV_LOG_SCOPE();
    Brenlib::shared()->initGLContextAttrs();
}

bool BVApplication::applicationDidFinishLaunching() {
    BV_LOG_SCOPE();
    // Comes first so that handlers are registered before the services start.
    prepareCustomInitializers();
    Brenlib::shared()->initialize();
    createAppManager();
    // Dereferences the shared manager, so createAppManager must have set it by now.
    Brenlib::shared()->start(BVAppManager::_sharedInstance->getBrenvikSplashScene());
    return true;
}

void BVApplication::applicationDidEnterBackground() {
    BV_LOG_SCOPE();
    Brenlib::shared()->applicationDidEnterBackground();
    attribution::Adjust2dx::onPause();
    EventDispatcher::shared().dispatchCustomEvent(BVEvents::applicationDidEnterBackground);
}

void BVApplication::applicationWillEnterForeground() {
    BV_LOG_SCOPE();
    Brenlib::shared()->applicationWillEnterForeground();
    attribution::Adjust2dx::onResume();
    EventDispatcher::shared().dispatchCustomEvent(BVEvents::applicationWillEnterForeground);
    // Comes after the library has resumed and the event has been dispatched, so held closures run
    // in a restored app.
    _directorValidator->flush();
}

void BVApplication::applicationDidBecomeActive() {
    BV_LOG_SCOPE();
    EventDispatcher::shared().dispatchCustomEvent(BVEvents::applicationDidBecomeActive);
}

void BVApplication::applicationWillResignActive() {
    BV_LOG_SCOPE();
    EventDispatcher::shared().dispatchCustomEvent(BVEvents::applicationWillResignActive);
}
