/*
 * Asks for runtime permissions through static Java methods and brings each answer back to a C++
 * handler. A request stores its handler in the slot of its permission and then calls Java; the
 * native entry points at the end take the answer, empty that slot and run what it held. Requests
 * and answers may come on different threads, so every access to a slot goes through
 * exchangeHandler.
 */
#include "brenlib/Permissions/BVPermissions.h"

#include <mutex>

#include "engine/Jni.h"

using engine::jni::callStatic;

namespace {

constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/permissions/Permissions";

/// The only way to a waiting handler. What comes out runs, and dies, outside the lock.
BVPermissions::Handler exchangeHandler(BVPermissions::Handler& waiting, BVPermissions::Handler next) {
    // One mutex serves all three slots. It is not recursive, so a handler that asks again while it
    // runs would deadlock if it ran under this lock.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    waiting.swap(next);
    return next;
}

}  // namespace

BVPermissions::Handler BVPermissions::readExternalStorageHandler;
BVPermissions::Handler BVPermissions::writeExternalStorageHandler;
BVPermissions::Handler BVPermissions::microphoneHandler;

void BVPermissions::requestReadExternalStorage(const Handler& handler) {
    // Stored before Java is called, because the answer may come on another thread before that call
    // returns.
    exchangeHandler(readExternalStorageHandler, handler);
    requestAndroidPermission("requestReadExternalStorage");
}

void BVPermissions::requestWriteExternalStorage(const Handler& handler) {
    exchangeHandler(writeExternalStorageHandler, handler);
    requestAndroidPermission("requestWriteExternalStorage");
}

void BVPermissions::requestMicrophone(const Handler& handler) {
    exchangeHandler(microphoneHandler, handler);
    requestAndroidPermission("requestMicrophone");
}

bool BVPermissions::isMicrophoneAuthorized() {
    return callStatic<bool>(kJavaClass, "isMicrophoneAuthorized");
}

void BVPermissions::openAppSettings() {
    callStatic("com/brenvikstudios/brenlib/app/Application", "openAppSettings");
}

void BVPermissions::requestAndroidPermission(const std::string& methodName) {
    callStatic(kJavaClass, methodName.c_str());
}

void BVPermissions::handlePermissionResult(Handler& handler, bool granted) {
    // An empty slot is passed over. If a second request replaces the first before any answer, the
    // first answer runs the second handler and the second answer finds nothing to run.
    if (const Handler waiting = exchangeHandler(handler, nullptr)) waiting(granted);
}

extern "C" {

// The JVM finds these functions by names built from the Java package, class and method, so a
// rename on either side must be made on both.
JNIEXPORT void JNICALL
Java_com_brenvikstudios_brenlib_permissions_Permissions_onRequestReadExternalStorageResult(JNIEnv*, jclass,
                                                                                           jboolean granted) {
    BVPermissions::handlePermissionResult(BVPermissions::readExternalStorageHandler, granted);
}

JNIEXPORT void JNICALL
Java_com_brenvikstudios_brenlib_permissions_Permissions_onRequestWriteExternalStorageResult(
    JNIEnv*, jclass, jboolean granted) {
    BVPermissions::handlePermissionResult(BVPermissions::writeExternalStorageHandler, granted);
}

JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_permissions_Permissions_onRequestMicrophoneResult(
    JNIEnv*, jclass, jboolean granted) {
    BVPermissions::handlePermissionResult(BVPermissions::microphoneHandler, granted);
}

}  // extern "C"
