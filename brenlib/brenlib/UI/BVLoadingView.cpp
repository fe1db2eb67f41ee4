/*
 * Forwards the showing and hiding of the loading overlay to static methods of a Java activity
 * class through JNI.
 */
#include "brenlib/UI/BVLoadingView.h"

#include "engine/Jni.h"

namespace {

class BVLoadingView_Android final : public BVLoadingView {
    static constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/activity/BrenlibActivity";

    void initialize() override {}
    void showView(const std::string& message) override {
        engine::jni::callStatic(kJavaClass, "showLoading", message);
    }
    void hideView() override { engine::jni::callStatic(kJavaClass, "hideLoading"); }
};

}  // namespace

BVLoadingView* BVLoadingView::shared() {
    // Made on first use and never deleted, so it outlasts the statics that are destroyed at exit.
    static BVLoadingView* const instance = new BVLoadingView_Android;
    return instance;
}

void BVLoadingView::show(const std::string& message) {
    shared()->showView(message);
}

void BVLoadingView::hide() {
    shared()->hideView();
}
