/*
 * Links the host to the one app object: `launch` makes the view and starts the app, and the static
 * calls ask the launch options or the helper class.
 */
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Jni.h"
#include "engine/LaunchOptions.h"

namespace engine {
namespace {

constexpr const char* kHelperClass = "zembrak/host/EngineHelper";
constexpr size_t kInsetCount = 4;

Application* instance = nullptr;

}  // namespace

Application* Application::getInstance() {
    return instance;
}

Application::Application() {
    instance = this;
}

Application::~Application() {
    // Leaves a newer instance in place, if one has been constructed since.
    if (instance == this) instance = nullptr;
}

bool Application::launch() {
    initGLContextAttrs();
    auto view = GLView::create("");
    if (!view) return false;
    Director::shared().setGLView(std::move(view));
    return applicationDidFinishLaunching();
}

std::string Application::getCurrentLanguageCode() {
    return LaunchOptions::shared().language;
}

bool Application::openURL(const std::string& url) {
    return jni::callStatic<bool>(kHelperClass, "openURL", url);
}

std::vector<int> Application::getSafeInsets() {
    auto insets = jni::callStatic<std::vector<int>>(kHelperClass, "getSafeInsets");
    // Pads a short or empty answer with zeros and cuts a longer one, so that callers can index all
    // four.
    insets.resize(kInsetCount);
    return insets;
}

}  // namespace engine
