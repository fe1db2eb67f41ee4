// JUCE's message thread is the Java main thread: it starts JUCE and then runs its dispatch loop.

#include <juce_events/juce_events.h>

#include "engine/Jni.h"
#include "juce/JNIClassBase.h"

namespace juce {
namespace {

class ApplicationJavaClass final : public JNIClassBase {
public:
    ApplicationJavaClass() : JNIClassBase("com/brenvikstudios/brenlib/app/BVApplication") {}

private:
    // The calling thread becomes the message thread, so Java has to call this on the thread that
    // later runs the loop.
    static void JNICALL initialiseJUCE(JNIEnv*, jclass, jobject /*context*/) {
        MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

    void initialiseFields(JNIEnv* env) override {
        // JNI matches by name and descriptor: this one takes a single Context and returns void,
        // and the Java declaration must agree exactly.
        const Native natives[] = {
            {"initialiseJUCE", "(Landroid/content/Context;)V", reinterpret_cast<void*>(&initialiseJUCE)}};
        resolveCallbacks(env, natives);
    }
};

// Constructing it enters it in JUCE's list of classes, which the initialisation in
// `JNI_OnLoadCustom` walks; without this object the native method would stay unbound.
ApplicationJavaClass applicationJavaClass;

}  // namespace

jint JNI_OnLoadCustom(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    JNIClassBase::initialiseAllClasses(engine::jni::getEnv());
    return JNI_VERSION_1_4;
}

}  // namespace juce

extern "C" {

JNIEXPORT void JNICALL Java_zembrak_host_MessageLoop_run(JNIEnv*, jclass) {
    juce::MessageManager::getInstance()->runDispatchLoop();
}

JNIEXPORT void JNICALL Java_zembrak_host_MessageLoop_stop(JNIEnv*, jclass) {
    // Posts a quit message rather than ending the loop on the spot.
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

}  // extern "C"
