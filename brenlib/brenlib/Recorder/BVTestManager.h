#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "brenlib/Recorder/BVTest.h"
#include "engine/DrawNode.h"
#include "ui/Event.h"

struct BVBaseSceneButtonClickTestEvent;

namespace brenlib {

/// Records the user's touches as a test, or replays a stored one, as the configuration or a test-loop launch
/// asks; otherwise it does nothing. See docs/ui-tests.md. Engine thread only.
class BVTestManager {
public:
    static BVTestManager* getInstance();

    /// Calls `proceed` when start-up may go on: at once, unless there is a test to load first.
    void initialize(const std::function<void()>& proceed);
    /// Makes this a test-loop launch, which replays `scenario` and then ends the app.
    void setScenarioFromFirebase(int scenario);
    void update(float seconds);

    void setupRecording();
    void createTestEvent(const TouchInfo& info);
    /// Sends all that has been recorded to the test lab.
    void save();

    /// Loads and replays the test. When it cannot be loaded, `proceed` is called all the same.
    void run(const std::function<void()>& proceed);

    /// These see every touch, in frame pixels, and mark it with a dot during a replay.
    void handleTouchesBegin(int id, float x, float y);
    void handleTouchesMove(int id, float x, float y);
    void handleTouchesEnd(int id, float x, float y);
    void setupDebug();
    void _drawDot(engine::Vec2 pixel);

private:
    struct OpenTouch {
        /// None once it has lifted.
        std::optional<int> finger;
        /// In frame pixels.
        engine::Vec2 start;
        TouchInfo info;
    };

    BVTestManager();
    bool takeLaunchNotification(const rapidjson::Value& payload);
    void scheduleUpdate();

    void onListTouch(const ui::ListTouch& touch);
    void onComponentTouch(const BVBaseSceneButtonClickTestEvent& touch);
    void openTouch(int finger, const std::string& path, engine::Vec2 pixel);
    void closeTouch(int finger, engine::Vec2 pixel);
    void onSceneRecorded(const std::string& name);
    void onBackground();

    void startReplay(BVTest test);
    void armNextStep();
    /// Ends the replay, and with it a test-loop launch, as failed.
    void giveUp(const std::string& reason);
    void dropDot();

    TokenHolder _events;
    BVTest _test;
    TestMode _mode = TestMode::None;
    int _scenario = 0;
    std::string _projectName;
    bool _launchedByTestLoop = false;
    bool _saved = false;
    unsigned _notificationListenerId = 0;

    /// In the order of their begins, which is the order of steps: a touch waits here for those before it.
    std::deque<OpenTouch> _openTouches;
    /// The row under the finger that is just coming down; a list tells of it before the scene does.
    std::optional<TouchInfo> _pendingRow;
    /// Seconds since the last step began or the scene came.
    float _stepClock = 0;

    engine::RefPtr<engine::DrawNode> _debugNode;
    engine::Subscription _frames;
    engine::Subscription _listTouches;
    engine::Subscription _finish;
    engine::Subscription _sceneDeadline;
};

}  // namespace brenlib
