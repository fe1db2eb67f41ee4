/*
 * Forwards each report through JNI to a static method of the app's Java class `CrashAnalytics`,
 * with the text as its argument.
 */
#include "brenlib/CrashAnalytics/BVCrashAnalytics_Android.h"

#include "engine/Jni.h"

namespace {

// The method is looked up by name, so the C++ compiler does not notice a rename on the Java side.
// Some names differ from the C++ ones: `verb` calls "verbose" and `warn` calls "warning".
void send(const char* method, const std::string& text) {
    engine::jni::callStatic("com/brenvikstudios/brenlib/crashanalytics/CrashAnalytics", method, text);
}

}  // namespace

void BVCrashAnalytics_Android::verb(const std::string& text) {
    send("verbose", text);
}

void BVCrashAnalytics_Android::log(const std::string& text) {
    send("log", text);
}

void BVCrashAnalytics_Android::warn(const std::string& text) {
    send("warning", text);
}

void BVCrashAnalytics_Android::error(const std::string& text) {
    send("error", text);
}

void BVCrashAnalytics_Android::recordException(const std::string& text) {
    send("recordException", text);
}
