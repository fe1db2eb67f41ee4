#pragma once

#include <functional>
#include <string>

#include "brenlib/Audio/BVDeviceSound.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class Button;
}

struct BVDeviceSoundComponentParams : BVFairyComponentParams {
    std::string titleName;
    std::string playButtonName;
    /// A controller of the play button, and its two pages.
    std::string playingControllerName;
    std::string playingPageName;
    std::string stoppedPageName;
};

/// The row of one audio file: its name, and a play button that shows whether it is playing.
class BVDeviceSoundComponent : public BVFairyComponent {
public:
    using SoundCallback = std::function<void(BVDeviceSound*)>;
    using ProgressCallback = std::function<void(float fraction)>;

    /// The row keeps the sound, which its list may drop while the row waits to be reused.
    virtual void setItem(BVDeviceSound* sound);
    BVDeviceSound* getItem() const { return _item; }

    /// Called by the play button, whose click does not count as one on the row.
    void setPlayItemCallback(SoundCallback callback) { _playItemCallback = std::move(callback); }
    /// Called every frame while the row's sound is previewed.
    void setTimeTrackerPercentCallback(ProgressCallback callback) {
        _timeTrackerPercentCallback = std::move(callback);
    }
    const ProgressCallback& getTimeTrackerPercentCallback() const { return _timeTrackerPercentCallback; }

    void setPlayingAnimation(bool playing);
    virtual ui::Controller* getPlayingController() const;

protected:
    void onConstruct() override;

    ui::Button* _playButton = nullptr;
    ui::Object* _title = nullptr;

private:
    SoundCallback _playItemCallback;
    ProgressCallback _timeTrackerPercentCallback;
    engine::RefPtr<BVDeviceSound> _item;
};
