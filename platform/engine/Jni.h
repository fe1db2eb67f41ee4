#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

/// Calls into Java, from any thread:
///
///     jni::callStatic<bool>("com/example/Prefs", "getFlag", name, false);
///
/// The signature follows from the C++ types, which are those of `Value`. Strings are UTF-8 here and
/// cross as UTF-16. Without a VM, a class or a method, or when Java throws, a call says so on stderr
/// and gives the zero value. No call leaves a local reference behind.
namespace engine::jni {

void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
/// Attaches the thread when it has to; null without a VM.
JNIEnv* getEnv();
/// By its name with "/" or "." between packages. Kept for the process; null when there is none.
jclass findClass(const std::string& name);

/// Empty for null.
std::string toString(JNIEnv* env, jstring text);
/// A new local reference.
jstring toJava(JNIEnv* env, const std::string& text);

class Object;
using Value = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, std::vector<int>,
                           std::vector<std::string>, Object>;

/// A Java object, kept alive by its copies. In a signature it stands for the class that it was given.
class Object {
public:
    Object() = default;
    /// With no `object`, a null of that class.
    explicit Object(std::string className, jobject object = nullptr);

    jobject get() const { return _reference.get(); }
    const std::string& getClassName() const { return _className; }
    explicit operator bool() const { return get() != nullptr; }

    template <class Result = void, class... Args>
    Result call(const char* method, const Args&... args) const;
    /// The elements, when this is an array of objects of `elementClass`.
    std::vector<Object> elements(const std::string& elementClass) const;

private:
    std::string _className;
    std::shared_ptr<_jobject> _reference;
};

namespace detail {

/// Calls the constructor for "<init>", a static method when `target` is null, else a method of `target`.
/// `zero` gives the type of the result and is returned on failure.
Value invoke(const std::string& className, const Object* target, const char* method, Value zero,
             std::initializer_list<Value> args);

template <class Result>
Result invokeAs(const std::string& className, const Object* target, const char* method,
                std::initializer_list<Value> args) {
    if constexpr (std::is_void_v<Result>) {
        invoke(className, target, method, {}, args);
    } else {
        return std::get<Result>(invoke(className, target, method, Result{}, args));
    }
}

}  // namespace detail

template <class Result = void, class... Args>
Result callStatic(const std::string& className, const char* method, const Args&... args) {
    return detail::invokeAs<Result>(className, nullptr, method, {Value(args)...});
}

/// Calls a static method that returns a `resultClass`, which may be an array ("[Ljava/io/File;").
template <class... Args>
Object callStaticObject(const std::string& resultClass, const std::string& className, const char* method,
                        const Args&... args) {
    return std::get<Object>(
        detail::invoke(className, nullptr, method, Object(resultClass), {Value(args)...}));
}

template <class... Args>
Object newObject(const std::string& className, const Args&... args) {
    return callStaticObject(className, className, "<init>", args...);
}

template <class Result, class... Args>
Result Object::call(const char* method, const Args&... args) const {
    return detail::invokeAs<Result>(_className, this, method, {Value(args)...});
}

}  // namespace engine::jni
