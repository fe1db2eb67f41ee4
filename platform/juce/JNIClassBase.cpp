/*
 * Binds Java classes to native code in two steps: static objects list themselves as they are
 * constructed, and initialiseAllClasses later looks up each class and has it bind itself.
 */
#include "juce/JNIClassBase.h"

#include <vector>

#include "engine/Jni.h"

namespace juce {
namespace {

std::vector<JNIClassBase*>& declaredClasses() {
    // Local, so that it exists before the first static object in any file registers itself.
    static std::vector<JNIClassBase*> classes;
    return classes;
}

void reportException(JNIEnv* env) {
    // Describing an exception also clears it, without which further JNI calls would not be
    // allowed.
    if (env->ExceptionCheck()) env->ExceptionDescribe();
}

}  // namespace

JNIClassBase::JNIClassBase(const char* className) : _className(className) {
    declaredClasses().push_back(this);
}

void JNIClassBase::initialiseAllClasses(JNIEnv* env) {
    for (JNIClassBase* declared : declaredClasses()) {
        declared->_class = engine::jni::findClass(declared->_className);
        if (declared->_class) declared->initialiseFields(env);
    }
}

jfieldID JNIClassBase::resolveField(JNIEnv* env, const char* name, const char* signature) const {
    const jfieldID field = env->GetFieldID(_class, name, signature);
    reportException(env);
    return field;
}

void JNIClassBase::resolveCallbacks(JNIEnv* env, std::span<const Native> natives) const {
    for (const auto& [name, signature, function] : natives) {
        const JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
        // Registered one by one, so that a method the class lacks does not keep the others from
        // being bound.
        env->RegisterNatives(_class, &method, 1);
        reportException(env);
    }
}

}  // namespace juce
