#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Downloaders/TBXKitDownloader.h"
#include "Downloaders/TBXTrackDownloader.h"
#include "Model/TBXPad.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"

class BVBaseScene;
class BVDeviceSound;
class BVKit;

namespace tbx {

class DrumsManager;
class InternetComponent;
class Load;
class ManagerComponents;
class PadsAppManager;
class PadsInstrument;
class PadsKit;
class RecorderController;
class ScreenPadsScene;
class Skin;
class TopMenuManager;
class Track;

namespace Event {
struct KitSelectedConfirmed;
}

/// Runs the pads screen: owns the instrument, the top bar, the drum kit and the recorder, and acts on
/// what the top bar and the menus post. docs/pads-screen.md has the whole picture. Engine thread only.
class ScreenPadsController {
public:
    /// `scene` owns the controller. Without a `kit` the drums are silent until the user picks one.
    ScreenPadsController(BVBaseScene* scene, PadsKit* kit);
    ~ScreenPadsController();

    /// Binds the view, starts to open the kit and listens. False when the view cannot be bound.
    bool init();
    void createInstrument();
    bool initComponentsManagers();
    void registerCallbacks();

    // Each is null when there is none.
    TopMenuManager* getTopMenuManager() const;
    DrumsManager* getDrumsManager() const;
    ScreenPadsScene* getPadsScene() const;

    /// The kit that the drums play; null until one has been opened.
    const PadsKit* getLoadedKit() const;
    /// From the moment that a kit is accepted until its samples have loaded; picks are ignored meanwhile.
    bool isBusy() const { return _busy; }
    /// For the back key: closes whatever lies over the drums. False when nothing does.
    bool goBack();
    /// Flips the view's controller "realisticDrum" between the pad grid (page 0) and the drum kit.
    void applyGameModeEvent();

    // Volumes, from 0 to 2. They are stored for each kit.

    /// Gives every pad its stored volume.
    void changeAllInstrumentsVolume();
    void changeInstrumentVolume(const std::string& padName, float volume);
    void resetAllVolumes();
    void saveAllVolumes();
    void closeVolumeMode();

    // Recording.

    /// When no take can start, the button goes back to idle.
    void startRecording();
    /// Hands a running take to the save scene.
    void stopRecording();

    // Opening kits, tracks and skins. With `parallel`, a fetch is one of three that run side by side.

    void onKitSelectedConfirmed(const Event::KitSelectedConfirmed& event);
    /// Any of the three may be null. They open in the order track, skin, kit, unless all three must be
    /// downloaded.
    void openKitAndResources(PadsKit* kit, Track* track, Skin* skin);
    /// Loads the kit, downloading it first when it must.
    void openKit(BVKit* kit, bool parallel);
    void downloadKit(PadsKit* kit, bool parallel);
    void downloadTrack(Track* track, bool parallel);
    void loadTrack(BVDeviceSound* sound, bool play);
    void loadSkin(Skin* skin, bool parallel);
    /// The kit must be on the device. One that has no pads leaves the old kit in place.
    void loadKit(PadsKit* kit);
    /// Hands the kit to the managers, while its samples are still loading.
    void onLoadKit(PadsKit* kit);
    /// Loads the current pads again.
    void initInstrument();
    /// Runs `task` now, or with `async` at the next frame.
    void executeTask(const std::function<void()>& task, bool async);
    /// One of the parallel fetches has ended, well or not.
    void onAsyncOperationDone();
    /// Failures that come while the popup is up share it.
    void showNoInternet(bool fallBackToDefaultKit);

private:
    enum ManagerKey { TopMenu, Drums };

    /// Listens for an event before which the pads fall silent.
    template <class Posted>
    void listenSilenced(std::function<void(const Posted&)> listener);
    template <class Manager>
    Manager* findManager(ManagerKey key) const;
    void storeAndApplyVolumes(const std::function<float(const std::string& padName)>& volumeOf);
    /// A line over the drums that goes away by itself: a page of the view's child "notice".
    void showNotice(const std::string& page);

    void setReady(bool ready);
    void showOverlay(bool withProgressBar);
    void hideOverlay();
    void showProgress(float percent, bool onBar);
    void atNextFrame(std::function<void()> step);
    void openTrackFile(Track* track);
    void onTrackFetchEnded(bool parallel);
    /// Stops hearing a change of skin that an earlier opening started.
    void forgetSkinChange();
    void onSkinLoaded(Skin* skin, bool ok, bool parallel);
    void onKitLoaded();
    void onKitUnreadable(PadsKit* kit);
    void openDefaultKit();
    void onNoInternetClosed();

    BVBaseScene* _scene;
    PadsAppManager* _appManager = nullptr;
    /// Before the managers, which borrow it.
    std::unique_ptr<PadsInstrument> _instrument;
    std::map<int, std::shared_ptr<ManagerComponents>> _managers;
    bool _managersReady = false;
    std::shared_ptr<RecorderController> _recorder;
    engine::RefPtr<Load> _overlay;
    engine::RefPtr<InternetComponent> _noInternet;

    engine::RefPtr<PadsKit> _kitToOpen;
    /// The kit that the instrument holds, and its pads in kit order.
    engine::RefPtr<PadsKit> _loadedKit;
    engine::Vector<Pad> _pads;
    bool _samplesLoading = false;
    bool _busy = false;
    /// No change of skin is under way.
    bool _skinReady = true;

    KitDownloader _kitDownloader;
    TrackDownloader _trackDownloader;
    /// What an opening goes on with, once the track or the skin that it waits for is there.
    engine::RefPtr<PadsKit> _pendingKit;
    engine::RefPtr<Skin> _pendingSkin;
    int _remainingOperations = 0;
    /// The user has picked music since the opening began; the kit's track, if it comes late, leaves it be.
    bool _musicChosen = false;
    bool _fallBackAfterPopup = false;
    /// The default kit is tried once in an opening: if it fails too, the user must get the screen back.
    bool _triedDefaultKit = false;

    TokenHolder _events;
    engine::Lifetime _alive;
};

}  // namespace tbx
