#pragma once

#include "Components/Drums/TBXDrumComponent.h"

namespace tbx {

/// The snare drum of the realistic surface: it is the rim, and its child "n73" is the head.
class SnareComponent : public DrumComponent {
public:
    static SnareComponent* create(std::unique_ptr<DrumParams> params);

    ItemComponent* getSnareHead() const { return _head; }
    /// `listener` hears each touch on the head.
    void setSnareButtonPressed(std::function<void()> listener) { _headListener = std::move(listener); }
    /// From a touch on the head to the end of the hit animation.
    bool isSnarePressed() const { return _snarePressed; }

protected:
    void onConstruct() override;

private:
    ItemComponent* _head = nullptr;
    bool _snarePressed = false;
    std::function<void()> _headListener;
};

}  // namespace tbx
