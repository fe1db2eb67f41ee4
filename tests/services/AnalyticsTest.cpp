/*
 * Sends analytics events through JNI and checks the exact lines that the journal receives, then
 * counts JNI references before and after many sends to show that none pile up.
 */
#include <jvmti.h>

#include "brenlib/Analytics/BVAnalytics.h"
#include "engine/Jni.h"
#include "support/EngineTest.h"

namespace {

class AnalyticsTest : public support::EngineTest {
protected:
    void SetUp() override { startJava(); }

    /// How many local and global JNI references the VM holds objects for.
    static int countJniReferences() {
        // Walks the heap with the VM's tool interface. FollowReferences needs the capability to
        // tag objects, so that is added first. The callback cannot capture anything, so the
        // counter reaches it as the user data pointer.
        jvmtiEnv* tools = nullptr;
        engine::jni::getJavaVM()->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2);
        jvmtiCapabilities capabilities{};
        capabilities.can_tag_objects = 1;
        tools->AddCapabilities(&capabilities);

        jvmtiHeapCallbacks callbacks{};
        callbacks.heap_reference_callback = [](jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*,
                                               jlong, jlong, jlong, jlong*, jlong*, jint,
                                               void* count) -> jint {
            *static_cast<int*>(count) +=
                kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL || kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL;
            // Zero tells the VM not to go on into the object's own references.
            return 0;  // The roots are enough.
        };
        int count = 0;
        EXPECT_EQ(tools->FollowReferences(0, nullptr, nullptr, &callbacks, &count), JVMTI_ERROR_NONE);
        return count;
    }
};

TEST_F(AnalyticsTest, ParametersArriveTypedAndInTheOrderOfTheirNames) {
    BVAnalyticsEvent event("lição_done");
    event.set("score", 87.5).set("kit", 1).set("first", true).set("Tempo", -120).set("note", "");
    // Setting "kit" again replaces the number 1 with the text, so the name appears once. Names are
    // sorted by byte value, which puts the capital T of "Tempo" before "first".
    event.set("kit", std::string("Estúdio 🥁"));
    BVAnalyticsEvent(event).send();
    BVAnalytics::shared()->setCurrentScreen("Pads");
    BVAnalytics::shared()->setUserProperty("hand", "left");

    const auto sent = journal().find("analytics");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].line, R"({"service":"analytics","name":"lição_done","params":)"
                            R"({"Tempo":-120,"first":true,"kit":"Estúdio 🥁","note":"","score":87.5}})");
    EXPECT_EQ(sent[1].line,
              R"({"service":"analytics","name":"screen_view","params":{"screen_name":"Pads"}})");
    EXPECT_EQ(journal().find("analytics_setup", "user_property").at(0).params["hand"], "left");
}

TEST_F(AnalyticsTest, TenThousandEventsLeaveNoReferencesBehind) {
    constexpr int kEvents = 10'000;
    constexpr int kReferencesOfTheVmItself = 100;
    const auto event = BVAnalyticsEvent("hit").set("pad", "snare").set("velocity", 100);
    const int before = countJniReferences();
    for (int i = 0; i < kEvents; ++i) event.send();
    // A single reference left behind by each event would add 10,000, far above the margin of 100
    // left for the VM's own.
    EXPECT_LT(countJniReferences(), before + kReferencesOfTheVmItself);
    EXPECT_EQ(std::ssize(journal().find("analytics", "hit")), kEvents);
}

}  // namespace
