#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Components/Drums/TBXDrumsComponent.h"
#include "Manager/Components/TBXInstrumentManager.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"
#include "ui/Loader.h"

namespace tbx {

class FloatingVolumeComponent;
class Metronome;
class Skin;
class VolumeNotificationComponent;

/// The drum kit of a screen: shows the selected skin in the view's loader "SkinContainer" or
/// "drumsLoader", turns touches into hits and runs the volume mode. Engine thread only.
class DrumsManager : public InstrumentManager {
public:
    /// A pad's name and its volume, from 0 to 2.
    using VolumeListener = std::function<void(const std::string& padName, float volume)>;

    explicit DrumsManager(PadsInstrument* instrument);
    ~DrumsManager() override;

    /// Takes `PadsInitParams`. A selected skin that is on the device shows before this returns; if it
    /// can be neither loaded nor fetched, the default skin shows in its place.
    bool init(InitParams* params) override;
    using InstrumentManager::update;
    /// Takes `PadsUpdateParams`. The pads are kept for the skins to come.
    void update(UpdateParams* params) override;

    // Skins.

    /// With `deferred`, a download starts at the next frame. A failure leaves the kit as it is.
    void changeSkin(Skin* skin, bool deferred);
    /// Hears the end of the next change; then it and the progress listener are cleared. When no skin is
    /// shown and the change fails, the default skin is fetched in its place, and the change ends, still
    /// as failed, once that has come or failed too.
    void setSkinFinishedListener(std::function<void(Skin*, bool ok)> listener);
    /// In percent.
    void setSkinProgressListener(std::function<void(float)> listener);

    // Playing.

    /// The drums that the skin has, by `DrumId`, until the next skin change. One that the kit has no pad
    /// for holds none.
    std::map<int, DrumComponent*> getItems() const;
    /// Off at first.
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    /// A touch on a drum.
    void itemPressed(ItemComponent* item) override;
    /// Sounds and animates a drum, whatever the input switch and its hit filter say.
    void activateItem(DrumComponent* drum);
    /// Lets the rim sound its own sample although the user has rim shots switched off.
    void enableTemporaryRimshot() { _temporaryRimshot = true; }
    void disableTemporaryRimshot() { _temporaryRimshot = false; }

    // Volume mode.

    void openVolumeMode();
    void closeVolumeMode();
    void volumeSelectDrum(DrumComponent* drum);
    /// Tells the volume listener; then plays the drum alone with `trigger`, and stores the volume with
    /// `save`.
    void saveAndTriggerDrum(DrumComponent* drum, float volume, bool trigger, bool save);
    /// After the screen has reset the stored volumes.
    void onResetVolumesPressed();
    void saveSelectedDrum();
    /// The pad of the drum on the fader, and the fader's volume; none while no drum is chosen.
    std::optional<std::pair<std::string, float>> getSelectedVolume() const;
    void volumeHighlightAllDrums();
    void volumeDarkenAll();
    void volumeHideAll();
    /// Sets the one listener that hears every volume applied, on this skin and on later ones.
    void addFinishedVolumeListener(VolumeListener listener) { _volumeListener = std::move(listener); }
    /// Hears every move of the slider, each of which then also plays the drum.
    void addChangedVolumeListener(VolumeListener listener);

private:
    void onSkinChanged(Skin* skin, bool ok);
    void finishSkinChange(Skin* skin, bool ok);
    /// False when there is no other skin to fall back to.
    bool fallBackFrom(Skin* failed);
    void showSkin(const Skin* skin);
    ui::Fit getLoaderFillMethod() const;
    void initRealisticDrums();
    DrumComponent* findDrum(int id) const;
    DrumComponent* drumToSound(DrumComponent* drum) const;
    DrumComponent* drumToAnimate(DrumComponent* drum) const;
    void toggleSide();
    void toggleRimshot();

    void createMetronome();
    void createVolumeComponents();
    void onVolumeChanged(DrumComponent* drum, float volume);
    void onVolumeConfirmed(DrumComponent* drum, float volume);
    void retriggerSelectedDrum();
    void playAlone(DrumComponent* drum);
    void deselectDrum();
    void showNotification(int page);
    void hideNotification();

    bool _inputEnabled = false;
    int _side = 0;
    bool _rimshotEnabled = true;
    bool _temporaryRimshot = false;
    bool _padsSkin = false;
    ui::Loader* _loader = nullptr;
    engine::RefPtr<DrumsComponent> _drumsView;
    engine::Vector<Pad> _items;
    std::function<void(Skin*, bool)> _skinFinishedListener;
    /// Counts the finished listeners set, each of which speaks for a change of its own.
    int _skinListenings = 0;
    std::function<void(float)> _skinProgressListener;

    bool _volumeMode = false;
    /// While the slider is being dragged, the selected drum sounds on every beat.
    bool _volumeChanged = false;
    std::unique_ptr<Metronome> _metronome;
    engine::RefPtr<DrumComponent> _selectedDrum;
    VolumeListener _volumeListener;
    std::vector<VolumeListener> _changedVolumeListeners;
    /// Children of the drums view; null on a screen that has no volume widgets.
    FloatingVolumeComponent* _floatingVolume = nullptr;
    VolumeNotificationComponent* _volumeNotification = nullptr;

    TokenHolder _events;
    engine::Lifetime _alive;
};

}  // namespace tbx
