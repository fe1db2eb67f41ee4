#pragma once

#include <functional>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class Button;
class Slider;
}  // namespace ui

namespace tbx {

struct ModalMoreDrumSongsParams : BVFairyComponentParams {
    std::string sliderVolume;
    std::string buttonDrumsVolume;
    std::string buttonSettings;
    std::string buttonChangeMusic;
    std::string buttonLeftHanded;
    std::string buttonClosePlayer;
    std::string buttonBackPlayer;
    std::string buttonClose;
};

/// The options panel of the pads screen. The top bar shows it, and decides what its controls do.
class ModalMoreDrumSongsComponent : public BVFairyComponent {
public:
    using Listener = std::function<void()>;
    /// From 0 to 1.
    using VolumeListener = std::function<void(float volume)>;

    /// Whether the volume slider was found.
    bool initComponents() const { return _slider != nullptr; }

    /// From 0 to 1.
    double getMusicVolume() const;
    /// On the slider's scale, from 0 to 100.
    void setMusicVolume(double value);
    /// Shows the stored playing side on the left-handed button.
    void showSide();

    // Each is null when there is no such child.
    ui::Slider* getSliderVolume() const { return _slider; }
    ui::Button* getButtonDrumsVolume() const;
    ui::Button* getSettingsButton() const;
    ui::Button* getButtonChangeMusic() const;
    ui::Button* getButtonLeftHanded() const;
    ui::Button* getButtonClosePlayer() const;
    ui::Button* getButtonBackPlayer() const;
    ui::Button* getButtonClose() const;

    // Listeners add up, and run in the order of adding. The first two hear the same button.
    void addClickButtonCloseListener(const Listener& listener);
    void addClickButtonClosePlayerListener(const Listener& listener);
    void addListenerClickButtonBackMusics(const Listener& listener);
    void addClickButtonDrumsVolumeListener(const Listener& listener);
    void addClickButtonSettingsListener(const Listener& listener);
    void addClickButtonLeftHandedListener(const Listener& listener);
    void addClickButtonChangeMusicListener(const Listener& listener);
    void addChangedSliderVolumeListener(const VolumeListener& listener);
    /// When the finger leaves the slider.
    void addFinishedSliderVolumeListener(const VolumeListener& listener);

protected:
    void onConstruct() override;

private:
    const ModalMoreDrumSongsParams& params() const { return getParams<ModalMoreDrumSongsParams>(); }
    ui::Button* findButton(const std::string& name) const;

    ui::Slider* _slider = nullptr;
};

}  // namespace tbx
