/*
 * Passes each read and request to static methods of a Java class over JNI, and takes the end of a
 * fetch back through an exported function. The Java method names are plain strings, so a mismatch
 * shows only at run time.
 */
#include "brenlib/RemoteConfig/BVRemoteConfig_Android.h"

#include "brenlib/Brenlib.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "engine/Jni.h"

using engine::jni::callStatic;

namespace {

constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/remoteconfig/RemoteConfig";

}  // namespace

void BVRemoteConfig_Android::setup(const std::string& defaultsPath) {
    callStatic(kJavaClass, "setup", Brenlib::shared()->isDebugMode(), defaultsPath);
}

void BVRemoteConfig_Android::_requestFetch() {
    callStatic(kJavaClass, "requestFetch");
}

bool BVRemoteConfig_Android::getBool(const std::string& key) {
    return callStatic<bool>(kJavaClass, "getBoolean", key);
}

int BVRemoteConfig_Android::getLong(const std::string& key) {
    // A Java long has 64 bits: 4294967297 comes back as 1, and 2147483648 as -2147483648.
    return static_cast<int>(callStatic<std::int64_t>(kJavaClass, "getLong", key));
}

double BVRemoteConfig_Android::getDouble(const std::string& key) {
    return callStatic<double>(kJavaClass, "getDouble", key);
}

std::string BVRemoteConfig_Android::getString(const std::string& key) {
    return callStatic<std::string>(kJavaClass, "getString", key);
}

// JNI finds this function by its name, which spells out the package, class and method; it must
// change together with kJavaClass. The result goes through BVCocosThread because BVRemoteConfig
// belongs to the engine thread.
extern "C" JNIEXPORT void JNICALL
Java_com_brenvikstudios_brenlib_remoteconfig_RemoteConfig_remoteConfigDidFetch(JNIEnv*, jclass,
                                                                               jboolean success) {
    BVCocosThread::invoke("remote_config_fetched",
                          [success] { BVRemoteConfig::shared()->fetchWasCompleted(success); });
}
