#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Components/Classes/TBXClassDrumComponent.h"
#include "Components/Drums/TBXItemComponent.h"

namespace tbx {

struct DrumParams {
    virtual ~DrumParams() = default;

    /// The drum's hit transition.
    std::string animationName = "anim";
    std::string secondName;
    /// False for a cymbal.
    bool isDrum = false;
};

/// One drum or cymbal of a skin: its hit animation, its looks in volume mode and the step indicators of a
/// lesson. Whichever of those the skin leaves out does nothing.
class DrumComponent : public ItemComponent {
public:
    /// The pages of the controller "anim" of the child "componentVolume".
    enum class VolumeMode { None, Highlight, Selection, Darken };

    static DrumComponent* create(std::unique_ptr<DrumParams> params);

    using ItemComponent::init;
    virtual bool init(std::unique_ptr<DrumParams> params);
    bool isDrum() const { return _drumParams && _drumParams->isDrum; }

    bool hasAnim() const { return _hitTransition != nullptr; }
    virtual void playAnim();
    virtual void stopAnim();
    /// Runs whenever the hit animation plays to its end.
    void setAnimListener(std::function<void()> listener) { _animListener = std::move(listener); }

    void setVolumeMode(VolumeMode mode);
    void showVolumeHighlight() { setVolumeMode(VolumeMode::Highlight); }
    void showVolumeSelection() { setVolumeMode(VolumeMode::Selection); }
    void showVolumeDarken() { setVolumeMode(VolumeMode::Darken); }
    void hideVolumeHighlight() { setVolumeMode(VolumeMode::None); }
    void hideVolumeSelection() { setVolumeMode(VolumeMode::Highlight); }

    /// Pins an indicator, in the place, kind and colour of the child "classIndicator", for a step at `time`.
    /// It shows at once when that is 0, and otherwise from its first `setProgress`.
    void addClassIndicator(ClassDrumComponent* indicator, float time);
    /// The same with a new indicator.
    void addClassIndicator(float time);
    /// The oldest indicator that is not fading out; null when there is none.
    ClassDrumComponent* getFirstClassIndicator() const;
    /// Gives that indicator, for the caller to remove.
    ClassDrumComponent* hideIndicator();
    /// Fades that indicator out, and then hands it to `hidden`, which may be empty.
    void hideIndicator(const std::function<void(ClassDrumComponent*)>& hidden);
    void removeClassIndicator(ClassDrumComponent* indicator);
    void removeAllClassIndicators();
    /// The address of the component that this drum's indicators are instances of; empty when it takes none.
    std::string getClassIndicatorId() const;
    int getClassIndicatorType() const;

    /// Asked on each touch; false keeps the drum silent and still.
    std::function<bool()> hitFilter;

protected:
    void onConstruct() override;

    const DrumParams* getDrumParams() const { return _drumParams.get(); }

    ui::Transition* _hitTransition = nullptr;

private:
    int getTemplatePage(const char* controller) const;

    std::unique_ptr<DrumParams> _drumParams;
    ui::Component* _indicatorTemplate = nullptr;
    ui::Component* _volumeChild = nullptr;
    engine::Vector<ClassDrumComponent> _indicators;
    std::function<void()> _animListener;
};

}  // namespace tbx
