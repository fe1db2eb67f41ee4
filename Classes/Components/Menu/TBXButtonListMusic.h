#pragma once

#include "Model/TBXTrack.h"
#include "brenlib/UI/BVDeviceSoundComponent.h"

namespace tbx {

/// A plain row for a track or a sound: a title and a playing look. Takes `BVDeviceSoundComponentParams`.
class ButtonListMusic : public BVDeviceSoundComponent {
public:
    /// A track that is not on the device leaves the row with its name, in capitals, and no item.
    void setTrack(Track* track);
    /// The row's own, not the play button's.
    ui::Controller* getPlayingController() const override;

protected:
    void onConstruct() override;

private:
    engine::RefPtr<Track> _track;
};

}  // namespace tbx
