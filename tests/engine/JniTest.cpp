/*
 * Checks calls into Java: how text is converted both ways, and that a failed call reports its
 * reason and gives zero.
 */
#include "engine/Jni.h"

#include <thread>

#include "support/EngineTest.h"

namespace engine {
namespace {

using JniTest = support::EngineTest;

TEST_F(JniTest, TextAndObjectsCrossFromAnyThread) {
    startJava();
    std::thread([] {
        const std::string text = std::string("çЖ🥁") + '\0' + "!";
        const jni::Object builder = jni::newObject("java.lang.StringBuilder", text);
        // Java counts UTF-16 units: one each for ç and Ж, two for the drum, one each for the NUL
        // and "!".
        EXPECT_EQ(builder.call<int>("length"), 6);
        EXPECT_EQ(builder.call<std::string>("toString"), text);
        // Cuts the drum's surrogate pair in half, and the lone half comes back as U+FFFD.
        EXPECT_EQ(builder.call<std::string>("substring", 0, 3), "çЖ\uFFFD");
        EXPECT_EQ(
            jni::newObject("java/lang/String", "a,\xC0\x80").call<std::vector<std::string>>("split", ","),
            (std::vector<std::string>{"a", "\uFFFD\uFFFD"}));
        EXPECT_EQ(jni::callStatic<int64_t>("java/lang/Math", "abs", int64_t{-5'000'000'000}), 5'000'000'000);
    }).join();
}

TEST_F(JniTest, ACallThatCannotBeMadeSaysSoAndGivesZero) {
    const auto parse = [](const char* className, const char* method, const char* text) {
        return jni::callStatic<int>(className, method, text);
    };
    testing::internal::CaptureStderr();
    // Made before startJava(), so there is no VM to call yet.
    EXPECT_EQ(parse("java/lang/Integer", "parseInt", "7"), 0);
    startJava();
    EXPECT_EQ(parse("java/lang/Nothing", "parseInt", "7"), 0);
    EXPECT_EQ(parse("java/lang/Integer", "nothing", "7"), 0);
    EXPECT_EQ(parse("java/lang/Integer", "parseInt", "seven"), 0);
    // Works right after a call that threw, so no exception was left pending.
    EXPECT_EQ(parse("java/lang/Integer", "parseInt", "7"), 7);
    const std::string reported = testing::internal::GetCapturedStderr();
    for (const char* reason : {"no Java VM", "no such class", "no such method", "it threw"}) {
        EXPECT_NE(reported.find(reason), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace engine
