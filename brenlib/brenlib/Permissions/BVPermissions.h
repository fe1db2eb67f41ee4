#pragma once

#include <functional>
#include <string>

/// Runtime permissions. A handler is called once, on the Java thread that brings the answer: it
/// moves to the engine thread itself (BVCocosThread) before it touches anything there. A new request
/// drops the handler that still waits for the same permission.
class BVPermissions {
public:
    using Handler = std::function<void(bool granted)>;

    static void requestReadExternalStorage(const Handler& handler);
    static void requestWriteExternalStorage(const Handler& handler);
    static void requestMicrophone(const Handler& handler);
    static bool isMicrophoneAuthorized();
    static void openAppSettings();

    /// Calls the request method of that name on the Java side.
    static void requestAndroidPermission(const std::string& methodName);
    /// Empties `handler`, one of the three below, and calls what it held. Any thread.
    static void handlePermissionResult(Handler& handler, bool granted);

    /// The waiting handlers, for the JNI entry points to name. Only this class reads or writes them.
    static Handler readExternalStorageHandler;
    static Handler writeExternalStorageHandler;
    static Handler microphoneHandler;
};
