#pragma once

#include <functional>
#include <string>

/// The platform's own message box, with one button. Engine thread only.
class BVNativeAlert {
public:
    static BVNativeAlert* shared();

    void initialize();

    /// With the button "Dismiss".
    void show(const std::string& title, const std::string& message, std::function<void()> callback);
    /// `callback` is for platforms that report the button; Android does not, and never calls it.
    virtual void show(const std::string& title, const std::string& message, const std::string& button,
                      std::function<void()> callback) = 0;

protected:
    ~BVNativeAlert() = default;
    virtual void setup() = 0;

private:
    bool _initialized = false;
};
