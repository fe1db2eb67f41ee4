#include "support/JavaVM.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/Jni.h"
#include "support/Paths.h"

extern "C" {

/// Tells the VM that the library "zembrak" is linked into this program; for that it wants version 1.8.
JNIEXPORT jint JNICALL JNI_OnLoad_zembrak(JavaVM* vm, void* reserved) {
    return JNI_OnLoad(vm, reserved) == JNI_VERSION_1_4 ? JNI_VERSION_1_8 : JNI_ERR;
}

// The VM causes segmentation faults on purpose, and never frees what it starts with.
JNIEXPORT const char* __asan_default_options() {
    return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1";
}

JNIEXPORT const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

JNIEXPORT const char* __tsan_default_options() {
    return "handle_segv=0:ignore_noninstrumented_modules=1:halt_on_error=1";
}

}  // extern "C"

namespace support {

void createJavaVM() {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::string flags[] = {
        "-Djava.class.path=" + buildPath("host.jar"),
        "-Dzembrak.home=" + buildPath(""),
        "-XX:ErrorFile=" + buildPath("hs_err_pid%p.log"),
        "-Xcheck:jni",
        "-Xmx64m",
        // The VM puts its guard pages this far down the test's own stack.
        "-Xss8m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData",
    };
    std::vector<JavaVMOption> options;
    for (std::string& flag : flags) options.push_back({flag.data(), nullptr});
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};

    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) {
        throw std::runtime_error("no Java VM; only one test a process can have one");
    }
    engine::jni::setJavaVM(vm);
}

}  // namespace support
