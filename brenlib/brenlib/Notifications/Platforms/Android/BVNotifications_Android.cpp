/*
 * Takes a push that the Java activity hands over, parses its payload as JSON and moves it, with
 * its flag, into the shared notification manager's queue.
 */
#include "brenlib/Notifications/Platforms/Android/BVNotifications_Android.h"

#include "brenlib/Misc/BVJson.h"
#include "engine/Jni.h"

extern "C" JNIEXPORT void JNICALL Java_com_brenvikstudios_brenlib_activity_BrenlibActivity_onPushNotificated(
    JNIEnv* env, jclass, jstring payload, jboolean flag) {
    BVNotificationManager::Notification notification;
    BVJson::parse(engine::jni::toString(env, payload), notification.payload);
    notification.flag = flag;
    BVNotificationManager::shared()->enqueueNotification(std::move(notification));
}
