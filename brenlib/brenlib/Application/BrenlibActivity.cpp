/*
 * Ties a native object to the lifetime of a Java activity. Java calls one native method to create
 * the object, whose address is stored in a long field of the activity, and another to delete it.
 * The destructor resets that field if the activity is still reachable.
 */
#include "brenlib/Application/BrenlibActivity.h"

#include <juce_events/juce_events.h>

#include "engine/Jni.h"
#include "juce/JNIClassBase.h"

class BrenlibActivity::BrenlibActivityJavaClass final : public juce::JNIClassBase {
public:
    BrenlibActivityJavaClass() : JNIClassBase(kJavaClass) {}

    static inline jfieldID cppCounterpartInstance = nullptr;

private:
    static void JNICALL constructNativeClass(JNIEnv* env, jobject activity) {
        juce::initialiseJuce_GUI();
        env->SetLongField(activity, cppCounterpartInstance,
                          reinterpret_cast<jlong>(new BrenlibActivity(env, activity)));
        juce::MessageManager::getInstance();
    }

    static void JNICALL destroyNativeClass(JNIEnv* env, jobject activity) {
        // A field of 0 becomes a null pointer, which delete ignores, so a repeated call has no
        // effect.
        delete reinterpret_cast<BrenlibActivity*>(env->GetLongField(activity, cppCounterpartInstance));
    }

    void initialiseFields(JNIEnv* env) override {
        // "J" is JNI's signature for a long; the field's name and type must match the Java class.
        cppCounterpartInstance = resolveField(env, "cppCounterpartInstance", "J");
        const Native natives[] = {
            {"constructNativeClass", "()V", reinterpret_cast<void*>(&constructNativeClass)},
            {"destroyNativeClass", "()V", reinterpret_cast<void*>(&destroyNativeClass)},
        };
        resolveCallbacks(env, natives);
    }
};

namespace {

BrenlibActivity::BrenlibActivityJavaClass javaClass;

}  // namespace

// The reference passed in is valid only during the native call, so a global one is kept.
BrenlibActivity::BrenlibActivity(JNIEnv* env, jobject activity)
    : _activity(env->NewWeakGlobalRef(activity)) {}

BrenlibActivity::~BrenlibActivity() {
    JNIEnv* env = engine::jni::getEnv();
    // A local reference keeps the activity alive while the field is written; it is null if the
    // activity has been collected.
    if (const jobject activity = env->NewLocalRef(_activity)) {
        env->SetLongField(activity, javaClass.cppCounterpartInstance, 0);
        env->DeleteLocalRef(activity);
    }
    env->DeleteWeakGlobalRef(_activity);
}
