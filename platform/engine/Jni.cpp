/*
 * Calls Java methods and constructors through JNI, with arguments and results held as `Value`.
 * `detail::invoke` builds the signature from the types of the values, looks up class and method,
 * converts the arguments, and lets a `Call` visit a result of the wanted type, which selects the
 * JNI function. `getEnv` attaches the calling thread if need be, and `findClass` keeps a cache
 * that the threads share. JNI allows few calls while a Java exception is pending, which is why the
 * code looks for one after steps that may throw.
 */
#include "engine/Jni.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/Utf8.h"

namespace engine::jni {
namespace {

const std::string kStringClass = "java/lang/String";
const std::string kConstructor = "<init>";

std::atomic<JavaVM*> javaVM{nullptr};

/// Detaches a thread that we attached, when it ends.
struct Attachment {
    // `vm` stays null if attaching failed, so only a thread that `getEnv` did attach is detached.
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
    JavaVM* vm = nullptr;
};

/// Frees every local reference made during its life.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : _env(env) { _env->PushLocalFrame(kCapacity); }
    ~LocalFrame() { _env->PopLocalFrame(nullptr); }

private:
    // The number of references that JNI makes room for in advance.
    static constexpr jint kCapacity = 32;
    JNIEnv* _env;
};

// Joins several lambdas into one visitor for `std::visit`; overload resolution picks the one for
// the value's type.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

std::string withSlashes(std::string name) {
    std::ranges::replace(name, '.', '/');
    return name;
}

/// Clears a pending exception, and tells whether there was one.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string signatureOf(const Value& value) {
    // In the order of Value's alternatives.
    static constexpr const char* kSignatures[] = {
        "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "[I", "[Ljava/lang/String;"};
    const auto* object = std::get_if<Object>(&value);
    if (!object) return kSignatures[value.index()];
    const std::string name = withSlashes(object->getClassName());
    // An array's class name already has the form of a signature: `[I` stays as it is, while
    // `java.lang.String` becomes `Ljava/lang/String;`.
    return name.starts_with('[') ? name : "L" + name + ";";
}

jobject toJavaArray(JNIEnv* env, const std::vector<int>& numbers) {
    const auto size = static_cast<jsize>(numbers.size());
    jintArray array = env->NewIntArray(size);
    env->SetIntArrayRegion(array, 0, size, numbers.data());
    return array;
}

jobject toJavaArray(JNIEnv* env, const std::vector<std::string>& texts) {
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(texts.size()), findClass(kStringClass), nullptr);
    // The first check covers the making of the array, which must not be written to if that threw.
    // A later exception ends the loop and leaves the remaining elements null.
    for (size_t i = 0; i < texts.size() && !threw(env); ++i) {
        // Frees each string's local reference at once, so that a long list does not pile them up.
        const LocalFrame frame(env);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), toJava(env, texts[i]));
    }
    threw(env);
    return array;
}

jvalue toArgument(JNIEnv* env, const Value& value) {
    // The generic lambda serves the two vector types; where a plain lambda fits equally well, C++
    // prefers that one.
    return std::visit(Overloaded{
                          [](std::monostate) { return jvalue{}; },
                          [](bool flag) { return jvalue{.z = flag}; },
                          [](int number) { return jvalue{.i = number}; },
                          [](int64_t number) { return jvalue{.j = number}; },
                          [](float number) { return jvalue{.f = number}; },
                          [](double number) { return jvalue{.d = number}; },
                          [&](const std::string& text) { return jvalue{.l = toJava(env, text)}; },
                          [](const Object& object) { return jvalue{.l = object.get()}; },
                          [&](const auto& list) { return jvalue{.l = toJavaArray(env, list)}; },
                      },
                      value);
}

/// One call, ready to be made through whichever of JNI's functions suits its result.
struct Call {
    JNIEnv* env;
    jclass owner;
    jobject target;
    jmethodID method;
    const jvalue* args;
    bool constructs;

    template <class Result>
    Result make(Result (JNIEnv::*onClass)(jclass, jmethodID, const jvalue*),
                Result (JNIEnv::*onObject)(jobject, jmethodID, const jvalue*)) const {
        // A null `target` stands for a static method or a constructor, both of which are called on
        // the class.
        return target ? (env->*onObject)(target, method, args) : (env->*onClass)(owner, method, args);
    }

    /// Null when Java threw, whose exception stays pending.
    jobject object() const {
        jobject result = make(constructs ? &JNIEnv::NewObjectA : &JNIEnv::CallStaticObjectMethodA,
                              &JNIEnv::CallObjectMethodA);
        return env->ExceptionCheck() ? nullptr : result;
    }

    void operator()(std::monostate) const { make(&JNIEnv::CallStaticVoidMethodA, &JNIEnv::CallVoidMethodA); }
    void operator()(bool& result) const {
        result = make(&JNIEnv::CallStaticBooleanMethodA, &JNIEnv::CallBooleanMethodA);
    }
    void operator()(int& result) const {
        result = make(&JNIEnv::CallStaticIntMethodA, &JNIEnv::CallIntMethodA);
    }
    void operator()(int64_t& result) const {
        result = make(&JNIEnv::CallStaticLongMethodA, &JNIEnv::CallLongMethodA);
    }
    void operator()(float& result) const {
        result = make(&JNIEnv::CallStaticFloatMethodA, &JNIEnv::CallFloatMethodA);
    }
    void operator()(double& result) const {
        result = make(&JNIEnv::CallStaticDoubleMethodA, &JNIEnv::CallDoubleMethodA);
    }
    // `object` gives null when Java threw, and `toString` then returns without a JNI call, as it
    // must while the exception is pending.
    void operator()(std::string& result) const { result = toString(env, static_cast<jstring>(object())); }
    // The class name comes in with the result's starting value and is kept. `Object` takes a
    // global reference, so it outlives the local frame in `invoke`.
    void operator()(Object& result) const { result = Object(result.getClassName(), object()); }

    void operator()(std::vector<int>& result) const {
        const auto array = static_cast<jintArray>(object());
        if (!array) return;
        result.resize(env->GetArrayLength(array));
        env->GetIntArrayRegion(array, 0, static_cast<jsize>(result.size()), result.data());
    }

    void operator()(std::vector<std::string>& result) const {
        for (const Object& text : Object("[Ljava/lang/String;", object()).elements(kStringClass)) {
            result.push_back(toString(env, static_cast<jstring>(text.get())));
        }
    }
};

}  // namespace

void setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* getJavaVM() {
    return javaVM;
}

JNIEnv* getEnv() {
    JavaVM* vm = javaVM;
    void* env = nullptr;
    // Without a VM this returns the null that `env` began with; a thread already attached leaves
    // here too, and gets no `Attachment`.
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) return static_cast<JNIEnv*>(env);

    thread_local Attachment attachment;
    // As a daemon, the thread does not hold up the VM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

jclass findClass(const std::string& name) {
    static std::mutex mutex;
    static auto& classes = *new std::map<std::string, jclass>;
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    {
        const std::lock_guard lock(mutex);
        if (const auto known = classes.find(name); known != classes.end()) return known->second;
    }

    // Not under the lock: finding a class runs its initialiser, which may call back.
    const LocalFrame frame(env);
    const jclass found = env->FindClass(withSlashes(name).c_str());
    if (threw(env)) return nullptr;
    const std::lock_guard lock(mutex);
    // Two threads may have found the same class while the lock was free. The first to arrive
    // stores it, and the second uses that one. The stored reference is global because a local one
    // ends with the frame and is valid on one thread only.
    jclass& kept = classes[name];
    if (!kept) kept = static_cast<jclass>(env->NewGlobalRef(found));
    return kept;
}

// Goes through UTF-16, because JNI's own UTF functions use a modified UTF-8 that differs for
// U+0000 and for characters above U+FFFF.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::u16string units(env->GetStringLength(text), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8::fromUtf16(units);
}

jstring toJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

Object::Object(std::string className, jobject object) : _className(std::move(className)) {
    if (!object) return;
    // The deleter asks for the environment anew, since a `JNIEnv` belongs to one thread and the
    // last owner may go on another.
    _reference.reset(getEnv()->NewGlobalRef(object),
                     [](jobject global) { getEnv()->DeleteGlobalRef(global); });
}

std::vector<Object> Object::elements(const std::string& elementClass) const {
    std::vector<Object> result;
    if (!*this) return result;
    JNIEnv* env = getEnv();
    const auto array = static_cast<jobjectArray>(get());
    for (jsize i = 0, size = env->GetArrayLength(array); i < size; ++i) {
        // The element's local reference can go at the end of each round, as its `Object` holds a
        // global one.
        const LocalFrame frame(env);
        result.emplace_back(elementClass, env->GetObjectArrayElement(array, i));
    }
    return result;
}

Value detail::invoke(const std::string& className, const Object* target, const char* method, Value zero,
                     std::initializer_list<Value> args) {
    // `kConstructor` is a `std::string`, so this compares the text and not the pointers.
    const bool constructs = method == kConstructor;
    std::string signature = "(";
    for (const Value& arg : args) signature += signatureOf(arg);
    // JNI has constructors return void, though the call yields an object. A string argument and an
    // `int` result make `(Ljava/lang/String;)I`.
    signature += ")" + (constructs ? "V" : signatureOf(zero));
    const auto fail = [&](const char* reason) {
        std::fprintf(stderr, "zembrak: cannot call %s.%s%s: %s\n", className.c_str(), method,
                     signature.c_str(), reason);
        return zero;
    };

    JNIEnv* env = getEnv();
    if (!env) return fail("there is no Java VM");
    if (target && !*target) return fail("the object is null");
    const jclass owner = findClass(className);
    if (!owner) return fail("no such class");
    const jmethodID id = target || constructs ? env->GetMethodID(owner, method, signature.c_str())
                                              : env->GetStaticMethodID(owner, method, signature.c_str());
    if (threw(env)) return fail("no such method");

    // Holds the arguments' local references, so it must stay open until the call is made and its
    // result converted.
    const LocalFrame frame(env);
    std::vector<jvalue> values;
    for (const Value& arg : args) values.push_back(toArgument(env, arg));
    // The alternative that `zero` holds decides which operator of `Call` runs, and so which type
    // Java is asked for.
    Value result = zero;
    std::visit(Call{env, owner, target ? target->get() : nullptr, id, values.data(), constructs}, result);
    if (!env->ExceptionCheck()) return result;
    // Prints the exception and, as JNI defines it, clears it too, so that later calls can go
    // ahead; the caller gets `zero`.
    env->ExceptionDescribe();
    return fail("it threw");
}

}  // namespace engine::jni
