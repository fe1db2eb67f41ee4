#pragma once

#include <functional>
#include <optional>

#include "Components/Drums/TBXDrumComponent.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class Slider;
}

namespace tbx {

/// The fader that floats beside the drum whose volume is being set. It must be a sibling of the drums.
class FloatingVolumeComponent : public BVFairyComponent {
public:
    /// Called only while a drum is tracked, with a volume from 0 to 2.
    using Listener = std::function<void(DrumComponent* drum, float volume)>;

    void addChangedVolumeListener(const Listener& listener);
    /// When the finger leaves the fader.
    void addFinishedVolumeListener(const Listener& listener);
    void addClickButtonOKListener(const Listener& listener);

    /// Moves to the drum and shows its stored volume; leaves for null.
    void trackDrum(DrumComponent* drum);
    void show();
    void hide(const std::function<void()>& done);
    /// Beside the tracked drum, inside the parent and below the top bar: what the box draws, beside what the
    /// drum draws.
    void updatePosition();
    /// Measures where the running scene's top bar ends.
    void getNavHeight();

    /// From 0 to 2.
    float getVolume() const;
    /// On the fader's scale, from 0 to 100.
    void setVolume(float value);
    /// The bar reddens as the drum gets louder than it was sampled.
    void updateColor();

    /// Waits for a transition that is running. The latest request wins: it replaces one that waits, and
    /// only its `done` is called.
    void playTransition(ui::Transition* transition, const std::function<void()>& done);

protected:
    void onConstruct() override;

private:
    /// The upright rectangle that the object covers on the screen, in the parent's coordinates.
    engine::Rect drawnInParent(const ui::Object& object) const;
    void addVolumeListener(ui::Object* source, ui::EventType type, const Listener& listener);

    engine::RefPtr<DrumComponent> _trackedDrum;
    ui::Slider* _slider = nullptr;
    ui::Object* _bar = nullptr;
    ui::Object* _okButton = nullptr;
    ui::Transition* _showTransition = nullptr;
    ui::Transition* _hideTransition = nullptr;
    ui::Transition* _queuedTransition = nullptr;
    std::function<void()> _transitionDone;
    bool _isPlayingTransition = false;
    std::optional<float> _navHeight;
    engine::Color _normalColor;
};

}  // namespace tbx
