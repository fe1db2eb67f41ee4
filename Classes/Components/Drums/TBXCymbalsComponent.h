#pragma once

#include "Components/Drums/TBXDrumComponent.h"

namespace tbx {

/// Names of a cymbal's children.
struct CymbalsParams : DrumParams {
    std::string stickerHolder;
    /// A controller of the sticker holder.
    std::string stickerController;
    std::string dome;
};

/// A cymbal of the realistic surface. Its pad's type decides its sticker and its animation, and only a
/// ride keeps its bell.
class CymbalsComponent : public DrumComponent {
public:
    static CymbalsComponent* create(std::unique_ptr<CymbalsParams> params);

    void update() override;
    void playAnim() override;
    void setStickerIndex(int index);
    /// The sticker that the controller "prato" had chosen when the pad was set.
    ui::Object* getStickerImage() const { return _stickerImage; }

    /// Null unless the item is named as a ride.
    ItemComponent* getCymbalsDome() const;
    void setCymbalsDomeListener(std::function<void()> listener) { _domeListener = std::move(listener); }
    /// From a touch on the bell to the next animation.
    bool isCymbalsDomePressed() const { return _domePressed; }
    void setCymbalsDomePressed(bool pressed) { _domePressed = pressed; }

protected:
    void onConstruct() override;
    void onPadSet() override;

private:
    std::string getPadType() const;

    ui::Controller* _stickerController = nullptr;
    ui::Object* _stickerImage = nullptr;
    /// Held, since it leaves the children when the cymbal is no ride.
    engine::RefPtr<ItemComponent> _dome;
    bool _domePressed = false;
    std::function<void()> _domeListener;
};

}  // namespace tbx
