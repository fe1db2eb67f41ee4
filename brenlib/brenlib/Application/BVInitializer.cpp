/*
 * Starts the library's services one after another, between two lists of handlers that the app can
 * register. Each list is emptied as it is run, so a handler runs once even if initialize is called
 * again. The Android variant answers the advertising identifier question by itself, without asking
 * the user.
 */
#include "brenlib/Application/BVInitializer.h"

#include <utility>

#include "brenlib/Analytics/BVAnalytics.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVAudioManager.h"
#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Notifications/BVLocalNotificationManager.h"
#include "brenlib/Notifications/BVNotificationManager.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "brenlib/UI/BVLoadingView.h"
#include "brenlib/UI/BVNativeAlert.h"
#include "engine/HttpClient.h"

namespace {

constexpr std::chrono::seconds kHttpTimeout{6};

}  // namespace

BVInitializer* BVInitializer::shared() {
    static auto* instance = new BVInitializer_Android;
    return instance;
}

void BVInitializer::initialize() {
    BVDebug::log("Initializer", "Initializing");
    // The list is moved out before the loop, so a handler may add others without disturbing the
    // iteration. A post-initialisation handler added here still runs in this pass, but a
    // pre-initialisation one waits for another initialize.
    for (const auto& handler : std::exchange(_preInitializations, {})) handler();

    // Set after the first handlers, so timeouts that they choose on this client are replaced.
    engine::HttpClient::shared().setConnectTimeout(kHttpTimeout);
    engine::HttpClient::shared().setReadTimeout(kHttpTimeout);
    BVNativeAlert::shared()->initialize();
    BVUserData::shared()->initialize();
    BVLocalization::initialize();
    BVCocosThread::initialize();
    // Needs an existing application object, because shared() can return null.
    BVApplication::shared()->getAudioEngine()->initialize();
    BVAudioManager::shared()->initialize();
    BVSoundController::shared()->initialize();
    BVLoadingView::shared()->initialize();
    BVAnalytics::shared()->initialize();
    BVRemoteConfig::shared()->initialize();
    BVNotificationManager::shared()->initialize();
    BVLocalNotificationManager::shared()->initialize();

    // These handlers can rely on all the services above having had their initialize called.
    for (const auto& handler : std::exchange(_postInitializations, {})) handler();
}

void BVInitializer::addPreInitialization(std::function<void()> handler) {
    _preInitializations.push_back(std::move(handler));
}

void BVInitializer::addPostInitialization(std::function<void()> handler) {
    _postInitializations.push_back(std::move(handler));
}

void BVInitializer_Android::askForIDFAConfirmation(const std::function<void(bool)>& done) {
    // The answer arrives before this call returns, and an empty callback is allowed.
    if (done) done(false);
}
