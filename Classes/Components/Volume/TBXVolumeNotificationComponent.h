#pragma once

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct NotificationText {
    static constexpr int kChooseDrum = 0;
    static constexpr int kVolumesReset = 1;

    /// Of the controller "text".
    int page = kChooseDrum;
};

/// A short message over the drums in volume mode, which leaves by itself.
class VolumeNotificationComponent : public BVFairyComponent {
public:
    void showNotification(const NotificationText& text);
    /// Sends it away early.
    void hideNotification();
    bool isShowing() const { return _isShowing; }

protected:
    void onConstruct() override;

private:
    void replace(ui::Transition* running, ui::Transition* next);

    ui::Transition* _inTransition = nullptr;
    ui::Transition* _outTransition = nullptr;
    bool _isShowing = false;
};

}  // namespace tbx
