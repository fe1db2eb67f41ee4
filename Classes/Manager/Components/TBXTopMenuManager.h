#pragma once

#include <memory>
#include <string>

#include "Manager/Components/TBXManagerComponents.h"
#include "Manager/Components/TBXManagerParams.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"
#include "ui/Event.h"

class BVDeviceSound;
class BVStreamedPlayer;

namespace ui {
class Controller;
class Slider;
}  // namespace ui

namespace tbx {

class ModalMoreDrumSongsComponent;
class PadsAppManager;
class Track;

/// The top bar of the pads screen: shows the kit's name, plays the music and turns its buttons, and
/// those of the options panel, into events. It downloads nothing. Engine thread only.
class TopMenuManager : public ManagerComponents {
public:
    explicit TopMenuManager(const TopMenuParams& params);
    ~TopMenuManager() override;

    /// Loads the selected track without starting it. The view must have the children that were named.
    bool init(InitParams* params) override;
    /// Takes `PadsUpdateParams`.
    void update(UpdateParams* params) override;
    void updateText(const PadsKit* kit);
    /// Starts the music that was asked for before the screen's first kit could play.
    void onKitLoaded();

    // The music player.

    /// Makes it the selected track too. Does nothing for a track that is not on the device.
    void openTrack(Track* track, bool play);
    /// With `async`, the sound is opened at the next frame.
    void openMusic(BVDeviceSound* sound, bool play, bool async);
    void loadPlayer(const std::string& path);
    void onMusicLoaded(BVDeviceSound* sound, bool play);
    /// Starts or resumes.
    void playMusic();
    void pauseMusic();
    /// Rewinds too.
    void stopMusic();
    void onStopTrack();
    /// In percent; does not seek.
    void setSliderValue(double value);

    // The options panel and the bar's other controls.

    void openMorePlayer();
    void closeMorePlayer();
    void removeMorePlayer();
    /// For the back key: closes the options panel, or else volume mode. False when neither is open.
    bool goBack();
    void updateRecordingTime(float seconds);
    void updateLeftHandedButton();

    ModalMoreDrumSongsComponent* getModalMorePlayer() const { return _modalMorePlayer; }
    ui::Controller* getButtonPlayController() const;
    ui::Controller* getMenuController() const;

private:
    void findChildren();
    void bindButtons();
    void bindModal();
    void listen(const std::string& child, ui::EventType type, std::function<void()> action);
    void showMorePlayer(bool shown);
    void showVolumeBar(bool shown);
    void leaveVolumeMode();
    void togglePlayback();
    void onProgress(float fraction);
    void showPlaying(bool playing);

    TopMenuParams _params;
    PadsAppManager* _appManager = nullptr;

    ui::Component* _view = nullptr;
    ui::Object* _titleText = nullptr;
    ui::Object* _titleSmallText = nullptr;
    ui::Slider* _progressSlider = nullptr;
    ui::Component* _playButton = nullptr;
    ui::Component* _recordingButton = nullptr;
    ui::Object* _timeText = nullptr;
    ui::Object* _musicNameText = nullptr;
    engine::RefPtr<ModalMoreDrumSongsComponent> _modalMorePlayer;
    engine::RefPtr<ui::Object> _modalBackground;

    std::unique_ptr<BVStreamedPlayer> _player;
    /// What a start is reported as.
    std::string _trackName;
    /// From a start until the next stop, pauses included.
    bool _isStarted = false;
    bool _isPaused = false;
    bool _isKitLoading = false;
    bool _playWhenKitLoaded = false;

    TokenHolder _events;
    engine::Lifetime _alive;
};

}  // namespace tbx
