/*
 * Delivers analytics through JNI: each event is rebuilt as a Java object, filled with its
 * parameters and then told to send itself. User properties and the start-up go straight to static
 * Java methods.
 */
#include "brenlib/Analytics/BVAnalytics_Android.h"

#include "engine/Jni.h"

namespace jni = engine::jni;

namespace {

constexpr const char* kAnalyticsClass = "com/brenvikstudios/brenlib/analytics/Analytics";
constexpr const char* kEventClass = "com/brenvikstudios/brenlib/analytics/AnalyticsEvent";

/// Picks the Java overload by the parameter's type.
struct SetParam {
    // References only, so a SetParam must not outlive the visit it is made for.
    const jni::Object& event;
    const std::string& name;

    void operator()(std::monostate) const {}
    // Widened to double, which selects the generic overload below, so float and double reach Java
    // as the same type.
    void operator()(float value) const { (*this)(double{value}); }
    void operator()(const auto& value) const { event.call("setParam", name, value); }
};

}  // namespace

void BVAnalytics_Android::setup() {
    jni::callStatic(kAnalyticsClass, "initialize");
}

void BVAnalytics_Android::sendEvent(const BVAnalyticsEvent& event) {
    BVAnalytics::sendEvent(event);
    const jni::Object javaEvent = jni::newObject(kEventClass, event.getName());
    // If the Java object could not be made, the event is dropped after having been logged.
    if (!javaEvent) return;
    for (const auto& [name, parameter] : event.getParameters()) {
        std::visit(SetParam{javaEvent, name}, parameter.getValue());
    }
    javaEvent.call("send");
}

void BVAnalytics_Android::setUserProperty(const std::string& name, const std::string& value) {
    jni::callStatic(kAnalyticsClass, "setUserProperty", name, value);
}
