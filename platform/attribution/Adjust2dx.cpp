/*
 * Carries calls to a Java attribution class over JNI and brings its reports back to the app's
 * callbacks. start stores the whole configuration here and sends only its plain values to Java.
 * When Java calls an exported function at the end, the report passes through Adjust2dx to the
 * callbacks in a copy of the configuration stored last; before the first start it finds none.
 */
#include "attribution/Adjust2dx.h"

#include <mutex>

#include "engine/Jni.h"

using engine::jni::callStatic;

namespace attribution {

namespace {

constexpr const char* kJavaClass = "zembrak/host/Attribution";

/// Set on the engine thread and read on the host's.
class LatestConfig {
public:
    void set(const AdjustConfig2dx& config) {
        const std::lock_guard lock(_mutex);
        _config = config;
    }

    // Returns a copy, so a callback runs without the lock held and may itself call start.
    AdjustConfig2dx get() {
        const std::lock_guard lock(_mutex);
        return _config;
    }

private:
    std::mutex _mutex;
    AdjustConfig2dx _config{"", ""};
};

LatestConfig& latestConfig() {
    // Never destroyed: the host may still report while the process exits.
    static auto* const latest = new LatestConfig;
    return *latest;
}

}  // namespace

void Adjust2dx::start(const AdjustConfig2dx& config) {
    // Stored first, as a report may arrive as soon as the host has started.
    latestConfig().set(config);
    callStatic(kJavaClass, "start", config._appToken, config._environment, config._allowIdfaReading);
}

void Adjust2dx::onPause() {
    callStatic(kJavaClass, "onPause");
}

void Adjust2dx::onResume() {
    callStatic(kJavaClass, "onResume");
}

void Adjust2dx::appWillOpenUrl(const std::string& url) {
    callStatic(kJavaClass, "appWillOpenUrl", url);
}

void Adjust2dx::sessionDidStart(bool success, const Session& session) {
    const AdjustConfig2dx config = latestConfig().get();
    if (const auto& callback = success ? config._onSessionSuccess : config._onSessionFailure)
        callback(session);
}

bool Adjust2dx::deferredDeeplinkDidArrive(const std::string& url) {
    const AdjustConfig2dx config = latestConfig().get();
    // Without a callback the answer is false: the link is not to be opened.
    return config._onDeferredDeeplink && config._onDeferredDeeplink(url);
}

}  // namespace attribution

extern "C" {

// The JVM finds the function by this name, which must match the Java package, class and method.
JNIEXPORT void JNICALL Java_zembrak_host_Attribution_sessionDidStart(JNIEnv* env, jclass, jboolean success,
                                                                     jstring message) {
    attribution::Adjust2dx::sessionDidStart(success, {engine::jni::toString(env, message)});
}

JNIEXPORT jboolean JNICALL Java_zembrak_host_Attribution_deferredDeeplinkDidArrive(JNIEnv* env, jclass,
                                                                                   jstring url) {
    return attribution::Adjust2dx::deferredDeeplinkDidArrive(engine::jni::toString(env, url));
}

}  // extern "C"
