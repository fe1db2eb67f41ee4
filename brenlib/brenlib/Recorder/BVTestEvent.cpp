/*
 * Replays one step by finding its object in the running scene, turning the object's centre into a
 * frame pixel and injecting touches there. For a touch, schedule arms begin after the pause; begin
 * asks for the next step, aims, presses and arms end, while BVTest calls update to carry a drag
 * along its curves. A wait touches nothing and only listens for its scene. The tasks and the
 * listener capture a bare this, so the step itself owns them.
 */
#include "brenlib/Recorder/BVTestEvent.h"

#include <algorithm>

#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Recorder/BVTest.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "ui/List.h"

namespace brenlib {
namespace {

using engine::Director;
using engine::Vec2;

// The type must have an entry in testEventTypeByName, because the result is dereferenced without a
// check. A new type needs its entry before a step can be stored.
const std::string& nameOf(TestEventType type) {
    return std::ranges::find_if(testEventTypeByName, [type](auto& entry) { return entry.second == type; })
        ->first;
}

ui::Object* findInRow(ui::List& list, const TouchInfo& info) {
    // A smaller screen shows fewer rows, and a virtual list has only those that it shows.
    if (!list.getRow(info.listItemIndex)) list.scrollToItem(info.listItemIndex);
    // Looked up again, since the row may exist only after the scroll.
    ui::Object* row = list.getRow(info.listItemIndex);
    // A row that is not a component has no children to search, so it is the target itself, as it
    // is for an empty path.
    const auto* container = dynamic_cast<ui::Component*>(row);
    return container && !info.listItemComponentPath.empty() ? container->getChild(info.listItemComponentPath)
                                                            : row;
}

/// The view and the popups over it are the root's unnamed children, and the topmost is the one to be touched.
ui::Object* findInScene(const ui::Root& root, const std::string& path) {
    // Later children lie on top, hence the walk backwards. With the view at 0 and a popup at 1,
    // both unnamed and both holding the path, the popup's object is returned.
    for (int index = root.getChildCount() - 1; index >= 0; --index) {
        const auto* layer = dynamic_cast<ui::Component*>(root.getChildAt(index));
        if (!layer || !layer->isShown() || !layer->getName().empty()) continue;
        if (ui::Object* object = layer->getChild(path)) return object;
    }
    // Named children were passed over above; a path that starts from the root can still lead
    // through one.
    return root.getChild(path);
}

ui::Object* findObject(const TouchInfo& info) {
    const auto* scene = dynamic_cast<BVBaseScene*>(Director::shared().getRunningScene());
    // The path "view" gives null just as a missing scene does, and setupEvent then keeps the aim
    // it has.
    if (!scene || info.componentPath == "view") return nullptr;
    ui::Object* object = findInScene(*scene->getGRoot(), info.componentPath);
    // A list touch whose path no longer leads to a list falls back to the object found there.
    auto* list = info.listTouch ? dynamic_cast<ui::List*>(object) : nullptr;
    return list ? findInRow(*list, info) : object;
}

/// A drag that was recorded on another screen may have left the object's centre outside a pane.
void scrollIntoView(const ui::Object& object) {
    // Goes from the inside out and measures the centre anew for each ancestor, because scrolling
    // an inner pane moves the object within the outer ones.
    for (ui::Component* parent = object.getParent(); parent; parent = parent->getParent()) {
        ui::ScrollPane* pane = parent->getScrollPane();
        const engine::Rect view{0, 0, parent->getWidth(), parent->getHeight()};
        const Vec2 centre = parent->globalToLocal(object.getScreenBox().center());
        // In a view of 200 by 100, a centre at (100, 180) adds (0, 130) to the position, which
        // brings the object to the middle if the pane can scroll that far.
        if (pane && !view.contains(centre)) pane->setPosition(pane->getPosition() + centre - view.center());
    }
}

void logSize(const char* what, engine::Size size) {
    BVDebug::log(kTestLogTag, formatString("%s - W: %f H: %f", what, size.width, size.height));
}

}  // namespace

bool BVTestEvent::parse(const rapidjson::Value& json) {
    const auto type = testEventTypeByName.find(BVJson::getString(json, "type"));
    // Returns before the reset below, so an unknown type leaves the old _info as it was.
    if (type == testEventTypeByName.end()) return false;
    _info = {};
    _info.type = type->second;
    if (_info.type == TestEventType::WaitTag) {
        _info.tag = BVJson::getString(json, "tag");
        return true;
    }
    _info.time = BVJson::getFloat(json, "time");
    _info.duration = BVJson::getFloat(json, "duration");
    _info.componentPath = BVJson::getString(json, "component_path");
    _info.listItemComponentPath = BVJson::getString(json, "list_item_component_path");
    _info.listItemIndex = BVJson::getInt(json, "list_item_index");
    _info.listTouch = BVJson::getBool(json, "list_touch");
    // A tap that is parsed keeps deltas of zero, so end lifts it exactly where begin pressed.
    if (_info.type == TestEventType::TouchMove) {
        _info.deltaX = BVJson::getFloat(json, "deltaX");
        _info.deltaY = BVJson::getFloat(json, "deltaY");
    }
    return true;
}

// Writes all members whatever the type is; parse later ignores those that the type does not use.
rapidjson::Value BVTestEvent::toJson(rapidjson::Document& document) const {
    BVJson::Value json = BVJson::object();
    BVJson::set(document, json, "time", _info.time);
    BVJson::set(document, json, "duration", _info.duration);
    BVJson::set(document, json, "component_path", _info.componentPath);
    BVJson::set(document, json, "list_item_component_path", _info.listItemComponentPath);
    BVJson::set(document, json, "tag", _info.tag);
    BVJson::set(document, json, "type", nameOf(_info.type));
    BVJson::set(document, json, "deltaX", _info.deltaX);
    BVJson::set(document, json, "deltaY", _info.deltaY);
    BVJson::set(document, json, "list_item_index", _info.listItemIndex);
    BVJson::set(document, json, "list_touch", _info.listTouch);
    return json;
}

// With a pause of 2 seconds and a drift of 0.5 the delay is 1.5. A drift of 3 gives the full 2,
// and the lag stays in the test's clock for the steps after it.
void BVTestEvent::schedule(BVTest& test, float drift) {
    if (_info.type == TestEventType::WaitTag) return waitForScene();
    // Too far behind to catch up, the app is given the whole pause rather than none.
    const float delay = drift > _info.time ? _info.time : _info.time - drift;
    BVDebug::log(kTestLogTag, formatString("%d - Scheduled Timelapse: %f", _id, delay));
    _beginTask = BVCocosThread::invokeScoped(getTaskName("_begin"), delay, [this, &test] { begin(test); });
}

void BVTestEvent::waitForScene() {
    _sceneListener = std::make_unique<TokenHolder>();
    _sceneListener->listen<BVBaseSceneChangeSceneEvent>([this](const BVBaseSceneChangeSceneEvent& event) {
        if (event.sceneName != _info.tag) return;
        // Dropped before the post, so that the same scene coming again does not advance the test
        // twice. Nothing after this line may use the capture, which belongs to the listener.
        _sceneListener.reset();
        BVEventBus::shared()->post(ScheduleNextEvent{});
    });
}

// The next pause runs from this begin and not from the lift, so a long press may still be down
// when the next touch starts. The step's id doubles as the touch id and keeps the two apart.
void BVTestEvent::begin(BVTest& test) {
    // First, so that a step that waits for the scene this touch opens is already listening.
    BVEventBus::shared()->post(ScheduleNextEvent{});
    setupEvent();
    logSize("ScreenSize", Director::shared().getGLView()->getFrameSize());
    logSize("SceneViewSize", Director::shared().getRunningScene()->getContentSize());
    touchAt(Phase::Began, _point);
    if (_info.type == TestEventType::TouchMove) {
        _moveElapsed = 0;
        test.addEventToUpdate(_id);
    }
    _endTask = BVCocosThread::invokeScoped(getTaskName("_end"), _info.duration, [this, &test] { end(test); });
}

void BVTestEvent::end(BVTest& test) {
    // Comes before the lift, so that no Moved is sent for this touch after its Ended.
    test.removeEventToUpdate(_id);
    // Lifts at the full delta, wherever the last frame had brought the drag.
    touchAt(Phase::Ended, _point + Vec2{_info.deltaX, _info.deltaY});
}

void BVTestEvent::setupEvent() {
    // The reference keeps the object alive while the panes around it scroll.
    if (const engine::RefPtr<ui::Object> object = findObject(_info)) {
        scrollIntoView(*object);
        // The box is read only after the scroll, which may have moved it.
        _point = Director::shared().getGLView()->designToFrame(object->getScreenBox().center());
    }
    if (_info.type != TestEventType::TouchMove) return;
    // The curves start from the aim, so they are built after it is set. The deltas are frame
    // pixels and are not scaled to the size of the screen.
    _curveX = BVCurve<float>::easeInOut(_point.x, _point.x + _info.deltaX);
    _curveY = BVCurve<float>::easeInOut(_point.y, _point.y + _info.deltaY);
}

void BVTestEvent::touchAt(Phase phase, Vec2 pixel) const {
    // Capturing by reference works because executeTouch calls this before it returns and does not
    // keep it.
    const auto inject = [&](int id) {
        Director::shared().getGLView()->handleTouch(phase, id, pixel);
        return pixel;
    };
    executeTouch(inject, phase);
}

void BVTestEvent::executeTouch(const Injector& inject, Phase phase) const {
    const Vec2 pixel = inject(_id);
    BVDebug::log(kTestLogTag, formatString("Touch Component Path: %s.%s at X: %f Y: %f %s",
                                           _info.componentPath.c_str(), _info.listItemComponentPath.c_str(),
                                           pixel.x, pixel.y, phase == Phase::Began ? "BEGIN" : "END"));
}

void BVTestEvent::update(float seconds) {
    if (_info.type != TestEventType::TouchMove) return;
    _moveElapsed += seconds;
    // A drag of 0.5 seconds is at 0.5 of its way after 0.25 seconds. Without a duration it goes
    // straight to the end instead of dividing by zero.
    const float progress = _info.duration > 0 ? _moveElapsed / _info.duration : 1;
    Director::shared().getGLView()->handleTouch(Phase::Moved, _id,
                                                {_curveX.evaluate(progress), _curveY.evaluate(progress)});
}

// Step 3 gets "BVTestEvent_3_begin" and "BVTestEvent_3_end", so tasks of overlapping steps have
// different names.
std::string BVTestEvent::getTaskName(const char* suffix) const {
    return "BVTestEvent_" + std::to_string(_id) + suffix;
}

}  // namespace brenlib
