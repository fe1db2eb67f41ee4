/*
 * Turns a tester's touches into the steps of a test and saves them when the app goes to the
 * background. A touch on a list waits in _pendingRow for the component touch that follows it, and
 * a component touch stays in _openTouches until its finger lifts. Touch steps enter _test in the
 * order in which the touches began, and the arrival of a scene is a step of its own. A touch begin
 * reads and resets _stepClock, and a new scene resets it too.
 */
#include <algorithm>

#include "brenlib/Fairy/BVFairyUtils.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Recorder/BVTestLabAPI.h"
#include "brenlib/Recorder/BVTestManager.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/EventDispatcher.h"
#include "ui/List.h"

namespace brenlib {
namespace {

/// A touch that ends further than this from its begin, along either axis, is a drag.
constexpr float kTapSlopPixels = 1;

void logTouch(const std::string& path, const char* phase, engine::Vec2 pixel) {
    BVDebug::log(kTestLogTag, formatString("Component Clicked Path: %s %s - X: %f Y: %f", path.c_str(), phase,
                                           pixel.x, pixel.y));
}

}  // namespace

void BVTestManager::setupRecording() {
    _listTouches = engine::EventDispatcher::shared().addCustomListener(
        ui::kListTouchBeginEvent,
        [this](const std::any& data) { onListTouch(std::any_cast<ui::ListTouch>(data)); });
    _events.listen<BVBaseSceneButtonClickTestEvent>([this](const auto& touch) { onComponentTouch(touch); });
    _events.listen<BVBaseSceneChangeSceneEvent>(
        [this](const auto& event) { onSceneRecorded(event.sceneName); });
    _events.listen<BVEvents::ApplicationDidEnterBackground>([this](const auto&) { onBackground(); });
    scheduleUpdate();
}

void BVTestManager::onListTouch(const ui::ListTouch& touch) {
    // Nested lists all report the touch, innermost first, and a step has room for one index.
    const std::string path = BVFairyUtils::getFullPath(touch.list);
    // The dot keeps whole names apart. With "Main.list.row.inner" pending, "Main.list" is an outer
    // list and is ignored, while a pending "Main.list2" does not lie under it and is replaced.
    if (_pendingRow && _pendingRow->componentPath.starts_with(path + ".")) return;
    _pendingRow.emplace();
    _pendingRow->componentPath = path;
    _pendingRow->listItemIndex = touch.itemIndex;
    _pendingRow->listTouch = true;
}

void BVTestManager::onComponentTouch(const BVBaseSceneButtonClickTestEvent& touch) {
    const engine::Vec2 factor = BVFairyUtils::getScreenFactor();
    const engine::Vec2 pixel{touch.x * factor.x, touch.y * factor.y};
    // An end is matched by its finger: by then a scrolled row may be gone, and its path with it.
    if (touch.type == ui::EventType::TouchEnd) return closeTouch(touch.context->touchId, pixel);
    openTouch(touch.context->touchId, BVFairyUtils::getFullPath(touch.object), pixel);
}

void BVTestManager::openTouch(int finger, const std::string& path, engine::Vec2 pixel) {
    TouchInfo info = std::exchange(_pendingRow, std::nullopt).value_or(TouchInfo{});
    // With "Main.list" pending, a begin on "Main.list.row.buy" keeps the list's path and index and
    // stores "row.buy". A begin on the list itself keeps the row as it is, and another path drops
    // it.
    if (info.listTouch && path.starts_with(info.componentPath + ".")) {
        info.listItemComponentPath = path.substr(info.componentPath.size() + 1);
        BVDebug::log(kTestLogTag, "List Item Component Clicked Path: " + info.listItemComponentPath);
    } else if (path != info.componentPath) {
        info = {};
        info.componentPath = path;
    }
    info.time = std::exchange(_stepClock, 0);
    logTouch(info.componentPath, "BEGIN", pixel);
    _openTouches.push_back({finger, pixel, std::move(info)});
}

void BVTestManager::closeTouch(int finger, engine::Vec2 pixel) {
    const auto open =
        std::ranges::find_if(_openTouches, [finger](auto& each) { return each.finger == finger; });
    OpenTouch& touch = open != _openTouches.end() ? *open : _openTouches.emplace_back();
    logTouch(touch.info.componentPath, "END  ", pixel);
    // An entry without a finger has ended, but keeps its place until the entries ahead of it have
    // ended too.
    touch.finger.reset();
    touch.info.deltaX = pixel.x - touch.start.x;
    touch.info.deltaY = pixel.y - touch.start.y;
    // A shift of 0.6 by -1.4 pixels counts as 1.4 and is a drag, while 1 by 1 is still a tap.
    const bool moved = std::max(std::abs(touch.info.deltaX), std::abs(touch.info.deltaY)) > kTapSlopPixels;
    touch.info.type = moved ? TestEventType::TouchMove : TestEventType::Touch;

    // If A begins before B and B lifts first, nothing is written yet; when A lifts, A is written
    // and then B.
    for (; !_openTouches.empty() && !_openTouches.front().finger; _openTouches.pop_front()) {
        createTestEvent(_openTouches.front().info);
    }
}

void BVTestManager::onSceneRecorded(const std::string& name) {
    BVDebug::log(kTestLogTag, "Change to Scene: " + name);
    TouchInfo wait;
    wait.type = TestEventType::WaitTag;
    wait.tag = name;
    createTestEvent(wait);
    _stepClock = 0;
}

void BVTestManager::createTestEvent(const TouchInfo& info) {
    _test.addEvent(BVTestEvent(info));
}

void BVTestManager::onBackground() {
    if (_saved) return;
    // They are about to be cancelled anyway, and would hold back the steps that began after them.
    engine::EventDispatcher::shared().cancelTouches();
    save();
}

// Sends the whole test each time. After a failure _saved stays false, so the next move to the
// background tries again, with the steps added since.
void BVTestManager::save() {
    BVJson::Document document = BVJson::document();
    _test.toJson(document);
    BVTestLabAPI().saveAppTest(document, _projectName, _scenario, [this](bool saved) {
        if (saved) BVDebug::log(kTestLogTag, "Test Saved");
        _saved = saved;
    });
}

}  // namespace brenlib
