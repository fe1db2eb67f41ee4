#pragma once

#include <memory>

namespace brenlib {

class Vibrator {
public:
    static std::unique_ptr<Vibrator> createForPlatform();
    virtual ~Vibrator() = default;

    /// Returns at once; does nothing while disabled.
    void vibrate(int milliseconds);
    void setEnabled(bool enabled) { _enabled = enabled; }

protected:
    virtual void doVibration(int milliseconds) = 0;

private:
    bool _enabled = true;
};

}  // namespace brenlib
