#pragma once

#include <jni.h>

#include <span>

/// The JNI hooks that the app expects of JUCE, and that its desktop build does not have.
namespace juce {

/// A Java class that native code binds to. Declare one as a static object; `JNI_OnLoadCustom` finds
/// the class and has it resolve its fields and register its natives.
class JNIClassBase {
public:
    explicit JNIClassBase(const char* className);
    JNIClassBase(const JNIClassBase&) = delete;
    JNIClassBase& operator=(const JNIClassBase&) = delete;

    /// A class that cannot be found stays unbound.
    static void initialiseAllClasses(JNIEnv* env);

protected:
    struct Native {
        const char* name;
        const char* signature;
        void* function;
    };

    ~JNIClassBase() = default;
    virtual void initialiseFields(JNIEnv* env) = 0;

    /// Each reports on stderr what the class lacks.
    jfieldID resolveField(JNIEnv* env, const char* name, const char* signature) const;
    void resolveCallbacks(JNIEnv* env, std::span<const Native> natives) const;

private:
    const char* _className;
    jclass _class = nullptr;
};

/// The load-time set-up, for `JNI_OnLoad` to call: registers "initialiseJUCE" on the Java application
/// class and binds every declared class.
jint JNI_OnLoadCustom(JavaVM* vm, void* reserved);

}  // namespace juce
