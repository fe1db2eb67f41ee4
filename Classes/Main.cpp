// Where the Java side enters the library.

#include "AppDelegate.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Jni.h"
#include "juce/JNIClassBase.h"

namespace {

void applicationInit() {
    // Never destroyed at exit: the audio and engine threads may still be using it then.
    static auto& delegate = *new std::unique_ptr<AppDelegate>;
    BVDebug::consoleLog("main", __func__);
    delegate = std::make_unique<AppDelegate>();
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    engine::jni::setJavaVM(vm);
    applicationInit();
    juce::JNI_OnLoadCustom(vm, reserved);
    return JNI_VERSION_1_4;
}
