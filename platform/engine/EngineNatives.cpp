// The native methods of zembrak.host.Engine, through which the Java side drives the engine.

#include <unistd.h>

#include <cstdio>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/Jni.h"
#include "engine/LaunchOptions.h"
#include "engine/MainLoop.h"

using namespace engine;

extern "C" {

// Lists the package's assets, so until it has run `readAsset` finds none. False when the package
// cannot be opened or the writable folder cannot be made.
JNIEXPORT jboolean JNICALL Java_zembrak_host_Engine_mount(JNIEnv* env, jclass, jstring writableFolder,
                                                          jstring appPackage) {
    return FileUtils::shared().mount(jni::toString(env, writableFolder), jni::toString(env, appPackage));
}

JNIEXPORT void JNICALL Java_zembrak_host_Engine_configure(JNIEnv* env, jclass, jint width, jint height,
                                                          jint topInset, jstring language, jstring service,
                                                          jboolean headless, jdouble quitAfter,
                                                          jstring screenshotFolder) {
    // Replaces all the options at once: a field not named here goes back to its default, and
    // nothing is kept from an earlier call.
    LaunchOptions::shared() = {
        .width = width,
        .height = height,
        .topInset = topInset,
        .language = jni::toString(env, language),
        .service = jni::toString(env, service),
        .headless = headless == JNI_TRUE,
        .quitAfter = quitAfter,
        .screenshotFolder = jni::toString(env, screenshotFolder),
    };
}

JNIEXPORT jstring JNICALL Java_zembrak_host_Engine_readAsset(JNIEnv* env, jclass, jstring path) {
    // A missing asset and an empty one both come back as an empty string, so the caller cannot
    // tell them apart.
    return jni::toJava(env, FileUtils::shared().getStringFromFile(jni::toString(env, path)));
}

JNIEXPORT jboolean JNICALL Java_zembrak_host_Engine_launch(JNIEnv*, jclass) {
    // The callback is set on the director's view, so this has to wait until the launch has
    // succeeded. After a failed launch the view is not touched.
    if (!Application::getInstance()->launch()) return false;
    Director::shared().getGLView()->setVisibilityCallback(
        [](bool visible) { jni::callStatic("zembrak/host/Host", "setVisible", visible); });
    return true;
}

JNIEXPORT void JNICALL Java_zembrak_host_Engine_runFrames(JNIEnv*, jclass) {
    MainLoop().run();
}

JNIEXPORT void JNICALL Java_zembrak_host_Engine_enterBackground(JNIEnv*, jclass) {
    Application::getInstance()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_zembrak_host_Engine_enterForeground(JNIEnv*, jclass) {
    Application::getInstance()->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_zembrak_host_Engine_requestClose(JNIEnv*, jclass) {
    GLView::postClose();
}

// Does not return. The posts are waited for first, since the threads that send them end with the
// process; the wait is given three seconds, so a dead network cannot hold up the exit for long.
JNIEXPORT void JNICALL Java_zembrak_host_Engine_endProcess(JNIEnv*, jclass, jint status) {
    // What the app sends as it goes to the background would get through on a phone, where it lives on.
    HttpClient::waitForPosts(std::chrono::seconds(3));
    // `_exit` runs no exit handlers or static destructors, so nothing is torn down under threads
    // still at work, but it flushes no streams either. What stdio still buffers has to be written
    // out here.
    std::fflush(nullptr);
    ::_exit(status);
}

}  // extern "C"
