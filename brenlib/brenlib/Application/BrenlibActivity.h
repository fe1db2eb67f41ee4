#pragma once

#include <jni.h>

/// The native counterpart of the Java activity, which constructs and destroys it and holds its address.
class BrenlibActivity {
public:
    static constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/activity/BrenlibActivity";

    class BrenlibActivityJavaClass;

    BrenlibActivity(JNIEnv* env, jobject activity);
    BrenlibActivity(const BrenlibActivity&) = delete;
    BrenlibActivity& operator=(const BrenlibActivity&) = delete;
    ~BrenlibActivity();

private:
    /// Weak: the activity owns us.
    jweak _activity;
};
