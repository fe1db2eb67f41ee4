/*
 * Exercises push and local notifications across the Java bridge and checks what reaches the C++
 * listeners and the journal. The push tests inject payloads with a static Java call, step the
 * engine and let registered listeners claim them. The local tests call the manager and read back
 * the parameters or messages that were journalled. Both fixtures start Java before they use a
 * manager.
 */
#include <climits>

#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Notifications/BVLocalNotificationManager.h"
#include "brenlib/Notifications/BVNotificationManager.h"
#include "engine/Jni.h"
#include "support/EngineTest.h"

namespace {

using Texts = std::vector<std::string>;

class PushTest : public support::EngineTest {
protected:
    void SetUp() override { startJava(); }

    static BVNotificationManager& pushes() { return *BVNotificationManager::shared(); }
    static void push(const std::string& payload) {
        engine::jni::callStatic("com/brenvikstudios/brenlib/activity/BrenlibActivity", "onPushNotificated",
                                payload, true);
    }
    /// Notes every title that it is offered, and takes `wanted`.
    static unsigned listen(Texts& offered, const std::string& wanted) {
        return pushes().addNotificationListener(
            [&offered, wanted](BVNotificationManager::Notification& push) {
                offered.push_back(BVJson::getString(push.payload, "title", "?"));
                // True claims the push, so later listeners are not offered it; false passes it on.
                return offered.back() == wanted;
            });
    }
};

TEST_F(PushTest, APushWaitsForTheListenerThatTakesIt) {
    for (const char* payload : {R"({"title":"novo kit 🥁"})", "not JSON", R"({"title":"lesson"})"})
        push(payload);
    // No listener exists yet, so these three pushes have to be kept until dispatchNotification()
    // is called.
    step();

    Texts first;
    Texts second;
    const unsigned firstId = listen(first, "novo kit 🥁");
    listen(second, "lesson");
    pushes().dispatchNotification();
    // A payload that is not JSON yields no title and is noted as "?". The first listener takes
    // only its own title, which is why the second one sees just the other two.
    EXPECT_EQ(first, (Texts{"novo kit 🥁", "?", "lesson"}));
    EXPECT_EQ(second, (Texts{"?", "lesson"}));

    pushes().removeNotificationListener(firstId);
    second.clear();
    push(R"({"title":"track"})");
    step();
    EXPECT_EQ(first.size(), 3u);
    // Nobody claimed the "?" push, so it is offered again ahead of the new one. "lesson" was taken
    // and does not come back, and the removed listener stays at three.
    EXPECT_EQ(second, (Texts{"?", "track"}));
}

TEST_F(PushTest, AskingForThePermissionIsRememberedAcrossStarts) {
    EXPECT_FALSE(pushes().alreadyAskedForPermission());
    pushes().askForPermissionIfNeeded();
    // Plays the part of a restart: the flag has to survive clear() followed by restore().
    BVUserData::shared()->clear();
    BVUserData::shared()->restore();
    EXPECT_TRUE(pushes().alreadyAskedForPermission());
}

class LocalNotificationTest : public support::EngineTest {
protected:
    void SetUp() override {
        startJava();
        local().initialize();
    }

    static BVLocalNotificationManager& local() { return *BVLocalNotificationManager::shared(); }
    // Needs at least one journalled schedule call, since size() - 1 names no entry when there is
    // none.
    std::map<std::string, std::string> lastScheduled() const {
        const auto scheduled = journal().find("notifications", "schedule");
        return scheduled.at(scheduled.size() - 1).params;
    }
};

TEST_F(LocalNotificationTest, RepeatsAreInMillisecondsAndNeverWrap) {
    // 90 seconds become 90,000 ms, and 0 stands for one day. Thirty days are 2,592,000,000 ms,
    // more than an int can hold, so the result stays at INT_MAX instead of turning negative.
    for (const auto& [seconds, milliseconds] :
         {std::pair{90, 90'000}, {0, 86'400'000}, {30 * 86'400, INT_MAX}, {INT_MAX, INT_MAX}}) {
        local().scheduleNotification("practice", "Practice", "Time to play", seconds, false);
        EXPECT_EQ(lastScheduled()["repeatMilliseconds"], std::to_string(milliseconds)) << seconds;
    }
    EXPECT_EQ(journal().find("notifications", "schedule").size(), 4u);
}

TEST_F(LocalNotificationTest, SchedulesAtATimeOfDayOrNow) {
    local().setType("REMINDER");
    local().scheduleNotification("daily", "Lição", "Time to play", 9, 15, true);
    const std::map<std::string, std::string> expected{
        {"type", "REMINDER"}, {"id", "daily"},  {"title", "Lição"},          {"message", "Time to play"},
        {"hour", "9"},        {"minute", "15"}, {"repeatMilliseconds", "0"}, {"flag", "true"}};
    EXPECT_EQ(lastScheduled(), expected);

    // An hour of -1 is accepted even with minute 99, unlike hour 25 in the next test, which is
    // refused.
    local().scheduleNotification("now", "Now", "Play", -1, 99, false);
    EXPECT_EQ(lastScheduled()["id"], "now");
}

TEST_F(LocalNotificationTest, RefusalsLeaveABreadcrumb) {
    local().scheduleNotification("daily", "Practice", "Play", 9, 15, true);
    local().unscheduleNotification("daily");
    EXPECT_FALSE(journal().mentions("Falha"));
    // The first removal left nothing under this id, so the second one fails and logs it.
    local().unscheduleNotification("daily");
    EXPECT_TRUE(journal().mentions("Falha ao remover o agendamento da notificação."));
    local().scheduleNotification("daily", "Practice", "Play", 25, 0, true);
    EXPECT_TRUE(journal().mentions("Falha ao agendar a notificação."));
}

TEST_F(LocalNotificationTest, ComingBackClosesThoseOnShow) {
    BVEventBus::shared()->post(BVEvents::ApplicationWillEnterForeground{});
    EXPECT_EQ(journal().names("notifications"), (Texts{"setup", "close_all"}));
}

}  // namespace
