#pragma once

#include <functional>
#include <string>

#include "brenlib/UI/BVDeviceSoundListComponent.h"

namespace tbx {

/// The side menu's section of the user's recordings, in two lines of `SoundFileComponent` rows.
/// Takes `BVDeviceSoundListComponentParams`.
class RecordingListComponent : public BVDeviceSoundListComponent {
public:
    /// Reads the recordings folder again. A broken record, or one whose audio is gone, is left out.
    virtual void setupSounds();

    /// Runs when a row has started its preview.
    RecordingListComponent* setItemPlayedCallback(std::function<void()> callback);
    void stopIfPlaying() { stopPlayer(); }

protected:
    void onConstruct() override;
    void onRenderItem(int index, BVDeviceSoundComponent* row) override;

    /// Lays `sounds` out in two lines, and writes "(total)" into the text at `countPath`.
    void showSounds(engine::Vector<BVDeviceSound> sounds, const std::string& countPath, size_t total);

private:
    /// Only one row has its panel open.
    void onActionsOpened(int index);

    int _openActionsIndex = -1;
};

}  // namespace tbx
