/*
 * Hands a file path or a text to static methods of a Java class and ignores the rectangle.
 */
#include "brenlib/Misc/BVShare.h"

#include "engine/Jni.h"

namespace {

constexpr const char* kJavaClass = "com.brenvikstudios.brenlib.helpers.BVShare";

}  // namespace

void BVShare::shareFile(const char* path, const engine::Rect&) {
    engine::jni::callStatic(kJavaClass, "shareFile", path);
}

void BVShare::shareMessage(const char* text, const engine::Rect&) {
    engine::jni::callStatic(kJavaClass, "shareMessage", text);
}
