// Opening a kit with its track and skin: fetching what is missing, loading, and what follows a failure.

#include "Analytics/TBXAnalytics.h"
#include "Analytics/TBXScreenTracker.h"
#include "Audio/TBXPadsInstrument.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Controllers/TBXScreenPadsController.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/Components/TBXTopMenuManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXSkinsManager.h"
#include "Scenes/TBXScreenPadsScene.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Scheduler.h"

namespace tbx {
namespace {

constexpr const char* kTag = "ScreenPadsController";
constexpr int kParallelOperations = 3;
constexpr float kPercent = 100;
/// Lets a menu that is closing leave the stage first.
constexpr float kPopupDelay = 0.01f;

}  // namespace

void ScreenPadsController::onKitSelectedConfirmed(const Event::KitSelectedConfirmed& event) {
    // The flag is taken here and given back in `onKitLoaded`, so a second pick during an opening
    // is dropped.
    if (_busy || !event.kit) return;
    _busy = true;
    Analytics::kitSelected(event.kit->getName());
    const DBManager* database = _appManager->getDatabase();
    openKitAndResources(event.kit, event.withKitTrack ? database->getTrack(event.kit) : nullptr,
                        event.withKitSkin ? database->getSkin(event.kit) : nullptr);
}

void ScreenPadsController::openKitAndResources(PadsKit* kit, Track* track, Skin* skin) {
    const auto isMissing = [](const auto* record) { return record && !record->isDownloaded(); };
    // `isMissing` is false for a null record too, so a kit that comes without a track or skin
    // never opens in parallel, even when it must be downloaded.
    const bool parallel = isMissing(kit) && isMissing(track) && isMissing(skin);
    // The last kit's track may still be on its way, and must not be taken for this one's.
    _trackDownloader.cancelDownloadIfNeeded();
    forgetSkinChange();
    _pendingKit.reset();
    _pendingSkin.reset();
    _triedDefaultKit = false;
    _musicChosen = false;
    // Set before the fetches start, as they count it down when they end.
    _remainingOperations = parallel ? kParallelOperations : 0;
    showOverlay(true);

    if (parallel) {
        downloadTrack(track, true);
        loadSkin(skin, true);
        return downloadKit(kit, true);
    }
    if (isMissing(track)) {
        // The rest of the opening is parked in members: `onTrackFetchEnded` goes on with the skin
        // if there is one, else with the kit.
        _pendingKit = kit;
        _pendingSkin = skin;
        return downloadTrack(track, false);
    }
    if (track) openTrackFile(track);
    if (skin) {
        _pendingKit = kit;
        return loadSkin(skin, false);
    }
    kit ? openKit(kit, false) : hideOverlay();
}

// The track.

void ScreenPadsController::downloadTrack(Track* track, bool parallel) {
    setReady(false);
    if (!parallel) showOverlay(true);
    const auto onFetched = [this, track = engine::RefPtr(track), parallel] {
        BVDebug::log(kTag, "Downloaded track: " + track->getName());
        openTrackFile(track);
        onTrackFetchEnded(parallel);
    };
    // A failed track ends the same way as a fetched one, so the skin and the kit still open,
    // without new music. In a parallel fetch the track's percentage stays off the bar.
    _trackDownloader.addSucessListener(onFetched)
        .addErrorListener([this, parallel] { onTrackFetchEnded(parallel); })
        .addProgressListener([this, parallel](float percent) { showProgress(percent, !parallel); })
        .setResponsible(kTag);
    executeTask([this, track = engine::RefPtr(track)] { _trackDownloader.download(track); }, parallel);
}

void ScreenPadsController::openTrackFile(Track* track) {
    track->setSound(
        BVDeviceSound::create(track->getName(), _appManager->getPathResolver()->getTrackPath(track)));
    // The sound is attached to the track even when the user has picked other music; only opening
    // it in the top menu is skipped.
    if (!_musicChosen) loadTrack(track->getSound(), false);
}

void ScreenPadsController::loadTrack(BVDeviceSound* sound, bool play) {
    getTopMenuManager()->pauseMusic();
    getTopMenuManager()->openMusic(sound, play, false);
}

void ScreenPadsController::onTrackFetchEnded(bool parallel) {
    if (parallel) return onAsyncOperationDone();
    // Hiding comes first, since the next step shows the overlay again in the form it needs. With
    // no pending kit `openKit` returns at once and the overlay stays down.
    atNextFrame([this] {
        hideOverlay();
        if (_pendingSkin) return loadSkin(_pendingSkin, false);
        openKit(_pendingKit, false);
    });
}

// The skin.

void ScreenPadsController::loadSkin(Skin* skin, bool parallel) {
    if (!skin) return;
    // The last kit may have opened ahead of its skin, which then is neither shown nor waited for.
    SkinsManager::shared()->abandonPendingChanges();
    // A parallel opening still counts the skin that is replaced here, and its listener is about to
    // be overwritten, so its share is taken off now. With kit and skin outstanding, 2 becomes 1
    // and the kit's end brings it to 0; otherwise the count would stop at 1.
    if (!parallel && !_skinReady && _remainingOperations > 0) --_remainingOperations;
    setReady(false);
    _skinReady = false;
    if (!parallel) showOverlay(!skin->isDownloaded());
    DrumsManager* drums = getDrumsManager();
    drums->setSkinFinishedListener(
        [this, parallel](Skin* changed, bool ok) { onSkinLoaded(changed, ok, parallel); });
    drums->setSkinProgressListener([this, parallel](float percent) { showProgress(percent, !parallel); });
    drums->changeSkin(skin, parallel);
}

void ScreenPadsController::forgetSkinChange() {
    // A skin that the last opening still waits for shows when it comes, but speaks for that opening only:
    // it must neither lift this one's overlay nor count down its fetches.
    if (DrumsManager* drums = getDrumsManager()) {
        drums->setSkinFinishedListener(nullptr);
        drums->setSkinProgressListener(nullptr);
    }
    // Otherwise the next `onKitLoaded` would hold the scene back for a skin that no longer reports
    // here.
    _skinReady = true;
}

void ScreenPadsController::onSkinLoaded(Skin* skin, bool ok, bool parallel) {
    _skinReady = true;
    if (parallel) {
        onAsyncOperationDone();
    } else {
        // The kit opens whether or not the skin came; a failed skin only adds the popup, without
        // the fall back to the default kit.
        atNextFrame([this] {
            hideOverlay();
            openKit(_pendingKit, false);
        });
    }
    ok ? Analytics::skinSelected(skin->getName()) : showNoInternet(false);
}

// The kit.

const PadsKit* ScreenPadsController::getLoadedKit() const {
    return _loadedKit;
}

void ScreenPadsController::openKit(BVKit* kit, bool parallel) {
    // A null kit fails the cast as well, so callers may pass an empty `_pendingKit`.
    auto* padsKit = dynamic_cast<PadsKit*>(kit);
    if (!padsKit) return;
    if (!padsKit->isDownloaded()) return downloadKit(padsKit, parallel);
    showOverlay(false);
    loadKit(padsKit);
}

void ScreenPadsController::downloadKit(PadsKit* kit, bool parallel) {
    setReady(false);
    if (!parallel) showOverlay(true);
    const auto onFetched = [this, kit = engine::RefPtr(kit), parallel] {
        parallel ? onAsyncOperationDone() : atNextFrame([this] { hideOverlay(); });
        _appManager->saveSelectedKit(kit);
        BVEventBus::shared()->post(Event::KitDownloaded{kit});
        loadKit(kit);
    };
    const auto onFailed = [this, parallel] {
        // Or the next change of skin would try this kit again.
        _pendingKit.reset();
        // A failed kit counts as ended too. The overlay goes at the next frame even if the track
        // or skin is still being fetched, and closing the popup leads to the default kit.
        if (parallel) onAsyncOperationDone();
        atNextFrame([this] { hideOverlay(); });
        showNoInternet(true);
    };
    _kitDownloader.addSucessListener(onFetched)
        .addErrorListener(onFailed)
        .addProgressListener([this](float percent) { showProgress(percent, true); })
        .setResponsible(kTag);
    executeTask([this, kit = engine::RefPtr(kit)] { _kitDownloader.download(kit); }, parallel);
}

void ScreenPadsController::loadKit(PadsKit* kit) {
    engine::Vector<Pad> pads = _appManager->getPads(kit);
    // Checked before any member changes, so an unreadable kit leaves `_pads` and `_loadedKit` as
    // they were. Afterwards both `initInstrument` and `onLoadKit` read the new `_pads`, which must
    // therefore be set first.
    if (pads.empty()) return onKitUnreadable(kit);
    _pads = std::move(pads);
    _loadedKit = kit;
    initInstrument();
    onLoadKit(kit);
}

void ScreenPadsController::initInstrument() {
    if (!_instrument) createInstrument();
    // `onKitLoaded` clears the flag when the instrument reports through `onLoaded`; the callback
    // given here acts only if that has not happened.
    _samplesLoading = _instrument->init(_pads, [this] {
        // Still loading after the last answer: a sample has failed. The other drums are worth having.
        if (!_samplesLoading) return;
        showNotice("samplesMissing");
        onKitLoaded();
    });
}

void ScreenPadsController::onLoadKit(PadsKit* kit) {
    if (_managersReady) {
        PadsUpdateParams params;
        params.kit = kit;
        params.pads = _pads;
        for (const auto& [key, manager] : _managers) manager->update(&params);
    } else {
        _kitToOpen = kit;
        initComponentsManagers();
    }
    getDrumsManager()->setInputEnabled(true);
    _appManager->saveSelectedKit(kit);
}

// Common end of a kit's opening, reached also when samples failed, when the old kit stays or when
// no default kit helps. It is where `_busy` is released.
void ScreenPadsController::onKitLoaded() {
    _samplesLoading = false;
    _overlay->hide();
    // With a skin still under way the scene becomes ready later, when the end of that change hides
    // the overlay.
    if (_skinReady) setReady(true);
    changeAllInstrumentsVolume();
    _busy = false;
    getTopMenuManager()->onKitLoaded();
}

// Failures.

void ScreenPadsController::onKitUnreadable(PadsKit* kit) {
    BVDebug::error(kTag, "Could not read the pads of " + kit->getName(), true);
    showNotice("kitUnreadable");
    // Picking it again fetches a fresh copy.
    kit->setIsDownloaded(false);
    _pendingKit.reset();
    if (!_loadedKit) return openDefaultKit();
    // A downloaded kit was already saved as the selected one before its pads were read, so the
    // choice is put back to the kit that still plays.
    _appManager->saveSelectedKit(_loadedKit);
    onKitLoaded();
}

void ScreenPadsController::openDefaultKit() {
    PadsKit* kit = _appManager->getDefaultKit();
    // The exchange yields false on the first try and true on the second, which then ends in
    // `onKitLoaded` instead of going round between failure and retry.
    if (!kit || std::exchange(_triedDefaultKit, true)) return onKitLoaded();
    if (!kit->isDownloaded()) _appManager->copyDefaultKit();
    openKit(kit, false);
}

void ScreenPadsController::showNoInternet(bool fallBackToDefaultKit) {
    // Once true it stays true: a failed skin (false) and a failed kit (true) give one popup that
    // falls back, in either order.
    _fallBackAfterPopup |= fallBackToDefaultKit;
    BVCocosThread::invoke("NoInternetComponentShow", kPopupDelay, _alive.guard([this] {
        if (!_noInternet) {
            InternetComponentParams params;
            params.onHidden = _alive.guard([this](InternetComponent*) { onNoInternetClosed(); });
            _noInternet = InternetComponent::create(params);
        }
        // On our own scene: on one that is about to close it would go unanswered, and leave us busy.
        _noInternet ? _noInternet->show(_scene) : onNoInternetClosed();
    }));
}

void ScreenPadsController::onNoInternetClosed() {
    // Released before the fall back, so the back key reaches the top menu again and a later
    // failure builds a new popup.
    _noInternet.reset();
    ScreenTracker::shared()->startTrackingTime("ScreenPads");
    if (std::exchange(_fallBackAfterPopup, false)) openDefaultKit();
}

// The overlay, and the steps between fetches.

void ScreenPadsController::setReady(bool ready) {
    if (ScreenPadsScene* scene = getPadsScene()) scene->setReady(ready);
}

void ScreenPadsController::showOverlay(bool withProgressBar) {
    _overlay->setProgressVisible(withProgressBar);
    _overlay->show(_scene);
}

void ScreenPadsController::hideOverlay() {
    _overlay->hide();
    setReady(true);
}

void ScreenPadsController::showProgress(float percent, bool onBar) {
    setReady(false);
    if (onBar && _overlay->isProgressVisible()) _overlay->setProgressValue(percent);
}

void ScreenPadsController::atNextFrame(std::function<void()> step) {
    engine::Scheduler::shared().runOnEngineThread(_alive.guard(std::move(step)));
}

void ScreenPadsController::executeTask(const std::function<void()>& task, bool async) {
    // A single fetch starts within the call, a parallel one at the next frame.
    if (!async) return task();
    atNextFrame([task] {
        task();
        BVDebug::log("ScreenController", "Async task complete");
    });
}

void ScreenPadsController::onAsyncOperationDone() {
    // From 3 the count goes to 2 and the bar to 33.3 percent, then to 1 and 66.7, then to 0, which
    // hides the overlay. The floor keeps a further call from making it negative.
    _remainingOperations = std::max(_remainingOperations - 1, 0);
    if (_remainingOperations == 0) return atNextFrame([this] { hideOverlay(); });
    const float percent =
        kPercent * static_cast<float>(kParallelOperations - _remainingOperations) / kParallelOperations;
    atNextFrame([this, percent] { _overlay->setProgressValue(percent); });
}

}  // namespace tbx
