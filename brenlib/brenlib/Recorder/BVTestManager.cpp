/*
 * Chooses at start-up between replaying a test, recording one and doing nothing, then drives the
 * replay. A loaded test is moved into _test, and from then on each ScheduleNextEvent leads to
 * armNextStep, which arms one step and, in a test-loop launch, a deadline for the scene it awaits.
 * The raw touch callbacks draw a dot where the replay touches. A test-loop launch ends the app on
 * success and on failure alike; a configured replay leaves it running.
 */
#include "brenlib/Recorder/BVTestManager.h"

#include "brenlib/Application/BrenlibActivity.h"
#include "brenlib/Brenlib.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Notifications/BVNotificationManager.h"
#include "brenlib/Recorder/BVTestLabAPI.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Jni.h"
#include "engine/Scheduler.h"

namespace brenlib {
namespace {

using engine::Director;

constexpr char kTestLoopAction[] = "com.google.intent.action.TEST_LOOP";
/// How long a test-loop launch waits for a scene: nobody is there to close an app that is stuck.
constexpr int kScenePatienceSeconds = 60;

constexpr char kDebugNodeName[] = "debugDrawNode";
/// Above the scene's UI.
constexpr int kDebugNodeZOrder = 2000;
constexpr float kDotRadius = 20;
constexpr int kDotSegments = 20;
constexpr engine::Color kDotColor{255, 0, 255};

}  // namespace

BVTestManager* BVTestManager::getInstance() {
    // Never deleted, so the this that is bound into the touch callbacks stays valid.
    static auto* const instance = new BVTestManager;
    return instance;
}

BVTestManager::BVTestManager() {
    using Phase = engine::TouchEvent::Phase;
    // The view must exist before the first call of getInstance, because it is used here at once.
    engine::GLView* view = Director::shared().getGLView();
    view->setRawTouchCallback(Phase::Began, std::bind_front(&BVTestManager::handleTouchesBegin, this));
    view->setRawTouchCallback(Phase::Moved, std::bind_front(&BVTestManager::handleTouchesMove, this));
    view->setRawTouchCallback(Phase::Ended, std::bind_front(&BVTestManager::handleTouchesEnd, this));
}

void BVTestManager::initialize(const std::function<void()>& proceed) {
    BVNotificationManager* notifications = BVNotificationManager::shared();
    _notificationListenerId = notifications->addNotificationListener(
        [this](const auto& notification) { return takeLaunchNotification(notification.payload); });
    // Dispatched before the configuration is read, so that a waiting test-loop launch can set the
    // mode first. That launch then overrides the configured action and scenario, but not the
    // project name.
    notifications->dispatchNotification();

    const BVAppConfig& config = *Brenlib::shared()->getAppConfig();
    if (!_launchedByTestLoop) {
        const auto mode = testModeByName.find(config.testAction);
        // An action that is not in the table means no test.
        _mode = mode == testModeByName.end() ? TestMode::None : mode->second;
        _scenario = config.testScenario;
    }
    _projectName = config.testProjectName;

    if (_mode == TestMode::Run) return run(proceed);
    if (_mode == TestMode::Record) setupRecording();
    proceed();
}

bool BVTestManager::takeLaunchNotification(const rapidjson::Value& payload) {
    // False leaves any other notification unclaimed by this listener.
    if (BVJson::getString(payload, "action") != kTestLoopAction) return false;
    setScenarioFromFirebase(BVString::getInt(BVJson::getString(payload, "scenario")));
    return true;
}

void BVTestManager::setScenarioFromFirebase(int scenario) {
    _launchedByTestLoop = true;
    _mode = TestMode::Run;
    _scenario = scenario;
    // Only a test-loop launch listens for the finish, so a configured replay does not close the
    // app. The dot is dropped first because this object is never destroyed and would go on holding
    // the node.
    _finish = engine::EventDispatcher::shared().addCustomListener(kFinishTestEvent, [this](const std::any&) {
        dropDot();
        engine::jni::callStatic(BrenlibActivity::kJavaClass, "finishTestLab");
        Director::shared().end();
    });
}

void BVTestManager::scheduleUpdate() {
    _frames = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { update(seconds); });
}

void BVTestManager::update(float seconds) {
    if (_mode == TestMode::Run) _test.update(seconds);
    if (_mode != TestMode::Record) return;
    _stepClock += seconds;
    for (OpenTouch& touch : _openTouches) {
        // A lifted touch may still wait in the queue for those before it, and its duration must
        // not grow meanwhile.
        if (touch.finger) touch.info.duration += seconds;
    }
}

// Replay.

void BVTestManager::run(const std::function<void()>& proceed) {
    const auto onLoaded = [this, proceed](BVTest test) {
        // Comes before proceed, so that a first step that waits for a scene is already listening
        // when start-up goes on.
        startReplay(std::move(test));
        proceed();
    };
    const auto onError = [this, proceed](int, const std::string& reason) {
        giveUp(reason);
        proceed();
    };
    BVTestLabAPI().loadAppTest(_projectName, _scenario, onLoaded, onError);
}

void BVTestManager::startReplay(BVTest test) {
    // Moved into its final place before any step is armed, since the tasks of the steps point into
    // it.
    _test = std::move(test);
    scheduleUpdate();
    _events.listen<BVBaseSceneChangeSceneEvent>([this](const BVBaseSceneChangeSceneEvent& event) {
        BVDebug::log(kTestLogTag, "Change to Scene: " + event.sceneName);
        dropDot();
    });
    _events.listen<ScheduleNextEvent>([this](const ScheduleNextEvent&) {
        if (_debugNode) _debugNode->clear();
        armNextStep();
    });
    armNextStep();
}

void BVTestManager::armNextStep() {
    // Any step that is armed means that the scene before it has come, so the old deadline is
    // cancelled here.
    _sceneDeadline = {};
    _test.scheduleNextEvent();
    const std::optional<std::string> scene = _test.getAwaitedScene();
    // Without a test-loop launch there is no deadline, and the replay waits for the scene as long
    // as it takes.
    if (!scene || !_launchedByTestLoop) return;
    _sceneDeadline =
        BVCocosThread::invokeScoped("BVTestManager_sceneDeadline", kScenePatienceSeconds, [this, scene] {
            giveUp(
                formatString("%s did not come within %d seconds; the scenario may need an empty data folder",
                             scene->c_str(), kScenePatienceSeconds));
        });
}

void BVTestManager::giveUp(const std::string& reason) {
    // Stops the test's clock, its drags and the dots. In a configured launch that is all, and the
    // app carries on as usual.
    _mode = TestMode::None;
    if (!_launchedByTestLoop) return;
    engine::jni::callStatic(BrenlibActivity::kJavaClass, "failTestLab", reason);
    Director::shared().end();
}

// The dot.

void BVTestManager::handleTouchesBegin(int /*id*/, float x, float y) {
    if (_mode == TestMode::Run) _drawDot({x, y});
}

void BVTestManager::handleTouchesMove(int id, float x, float y) {
    // A finger that came down on the scene before has no business on this one.
    if (_debugNode) handleTouchesBegin(id, x, y);
}

// A lift draws the dot once more where the finger left; it stays until the next step is armed or
// the scene changes.
void BVTestManager::handleTouchesEnd(int id, float x, float y) {
    handleTouchesMove(id, x, y);
}

void BVTestManager::setupDebug() {
    engine::Scene* scene = Director::shared().getRunningScene();
    // The scene may still have a node from before dropDot let go of it, and that one is used again
    // rather than adding a second.
    _debugNode = dynamic_cast<engine::DrawNode*>(scene->getChildByName(kDebugNodeName));
    if (!_debugNode) {
        _debugNode = engine::DrawNode::create();
        _debugNode->setName(kDebugNodeName);
        _debugNode->setContentSize(scene->getContentSize());
        scene->addChild(_debugNode, kDebugNodeZOrder);
    }
    _debugNode->clear();
}

void BVTestManager::_drawDot(engine::Vec2 pixel) {
    if (!_debugNode) setupDebug();
    // Cleared first, so that only the latest position shows.
    _debugNode->clear();
    _debugNode->drawSolidCircle(Director::shared().getGLView()->frameToDesign(pixel), kDotRadius,
                                kDotSegments, kDotColor);
}

void BVTestManager::dropDot() {
    // The scene may keep the node after the reference is gone, so its drawing is wiped first. The
    // next touch that begins looks up a node in the scene then running.
    if (_debugNode) _debugNode->clear();
    _debugNode.reset();
}

}  // namespace brenlib
