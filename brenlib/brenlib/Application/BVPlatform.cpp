/*
 * Reads the system version and the app's version code from a Java helper, with a fresh JNI call
 * each time.
 */
#include "brenlib/Application/BVPlatform.h"

#include "engine/Jni.h"

namespace {

constexpr const char* kHelperClass = "com/brenvikstudios/brenlib/helpers/PlatformHelper";

}  // namespace

int BVPlatform::getSystemVersion() {
    return engine::jni::callStatic<int>(kHelperClass, "getSystemVersion");
}

int BVPlatform::getVersionCode() {
    return engine::jni::callStatic<int>(kHelperClass, "getVersionCode");
}
