#pragma once

#include <functional>
#include <string>

#include "Model/TBXTrack.h"
#include "brenlib/UI/BVDeviceSoundComponent.h"

namespace tbx {

/// Filled in for the rows that extend "GlobalComponents/SoundRow".
struct SoundFileComponentParams : BVDeviceSoundComponentParams {
    SoundFileComponentParams();

    std::string durationText = "n21";
    std::string deleteButton = "n31";
    std::string shareButton = "n30";
    std::string progressBar = "n25";
    std::string moreActionsButton = "n24";
    std::string moreActionsController = "more";
    std::function<void()> sharedCallback;
    std::function<void()> deletedCallback;
};

/// The row of a recording, a track or one of the user's files. That of a recording also shows its length,
/// and has a panel from which it is shared and deleted.
class SoundFileComponent : public BVDeviceSoundComponent {
public:
    using MoreActionCallback = std::function<void(SoundFileComponent*)>;

    void setItem(BVDeviceSound* sound) override;
    /// A track that is not on the device leaves the row with a name and no item.
    void setTrack(Track* track);

    /// Hears that the panel was opened. Puts a row without a track into recording mode.
    void setMoreActionCallback(MoreActionCallback callback);
    void useRecordingMode(bool recording);
    void hideMoreActions();

    /// From 0 to 1.
    void setTimelineTrackerPercent(float fraction);
    /// The row's own, not the play button's.
    ui::Controller* getPlayingController() const override;

protected:
    void onConstruct() override;

private:
    const SoundFileComponentParams& params() const { return getParams<SoundFileComponentParams>(); }
    void onClick(const std::string& button, std::function<void()> action);
    void shareItem();
    void deleteItem();

    engine::RefPtr<Track> _track;
    MoreActionCallback _moreActionCallback;
};

}  // namespace tbx
