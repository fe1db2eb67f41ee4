/*
 * Shows a message box by passing its texts to a static Java method through JNI.
 */
#include "brenlib/UI/BVNativeAlert.h"

#include "engine/Jni.h"

namespace {

class BVNativeAlert_Android final : public BVNativeAlert {
    void setup() override {}
    // Within this class it hides the overload without a button name; callers reach that one
    // through the base pointer from shared.
    void show(const std::string& title, const std::string& message, const std::string& button,
              std::function<void()>) override {
        engine::jni::callStatic("com/brenvikstudios/brenlib/alert/Alert", "showMessage", title, message,
                                button);
    }
};

}  // namespace

BVNativeAlert* BVNativeAlert::shared() {
    static BVNativeAlert* const instance = new BVNativeAlert_Android;
    return instance;
}

void BVNativeAlert::initialize() {
    if (_initialized) return;
    setup();
    // Set last, so a setup that throws would be tried again.
    _initialized = true;
}

void BVNativeAlert::show(const std::string& title, const std::string& message,
                         std::function<void()> callback) {
    show(title, message, "Dismiss", std::move(callback));
}
