/*
 * Holds the steps of a test and paces their replay by its own clock. A call of scheduleNextEvent
 * arms one step and moves the cursor on; the step later posts ScheduleNextEvent, and whoever
 * listens must call again. Meanwhile update moves the drags and counts the time from which the
 * drift is taken.
 */
#include "brenlib/Recorder/BVTest.h"

#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "engine/EventDispatcher.h"

namespace brenlib {
namespace {

/// What the app gets to answer the last step.
constexpr float kClosingSeconds = 2;

}  // namespace

void BVTest::addEvent(BVTestEvent&& event) {
    event.setId(static_cast<int>(_events.size()));
    _events.push_back(std::move(event));
}

void BVTest::parse(const rapidjson::Value& document) {
    for (const BVJson::Value& json : BVJson::getArray(document, "events").GetArray()) {
        // A skipped step takes no id: of three entries with an unknown second, the others get 0
        // and 1.
        if (BVTestEvent event; event.parse(json)) {
            addEvent(std::move(event));
        } else {
            BVDebug::warn(kTestLogTag, "Skipped a step of unknown type: " + BVJson::toString(json));
        }
    }
}

void BVTest::toJson(rapidjson::Document& document) const {
    BVJson::Value events = BVJson::array();
    for (const BVTestEvent& event : _events) BVJson::append(document, events, event.toJson(document));
    BVJson::set(document, "events", events);
}

void BVTest::scheduleNextEvent() {
    _awaitedScene.reset();
    if (_cursor >= _events.size()) return scheduleFinish();
    BVTestEvent& event = _events[_cursor];
    // The plan is zero at the start and after a wait for a scene, so the clock restarts there.
    // With pauses of 1 and 2 seconds, a first step that begins at 1.05 gives the second a drift of
    // 0.05.
    if (_planned == 0) _elapsed = 0;
    float drift = _elapsed - _planned;
    _planned += event.getInfo().time;
    if (event.getInfo().type == TestEventType::WaitTag) {
        _planned = drift = 0;
        _awaitedScene = event.getInfo().tag;
    }
    BVDebug::log(kTestLogTag, formatString("%zu - To Schedule Timelapse Diff: %f", _cursor, drift));
    event.schedule(*this, drift);
    ++_cursor;
}

// Runs when the last step has begun or its scene has come. After a last touch with a pause of 3
// and a duration of 0.5, the test finishes 5.5 seconds later.
void BVTest::scheduleFinish() {
    const TouchInfo last = _events.empty() ? TouchInfo{} : _events.back().getInfo();
    _finishTask = BVCocosThread::invokeScoped(
        "BVTest_finishTest", last.time + last.duration + kClosingSeconds,
        [] { engine::EventDispatcher::shared().dispatchCustomEvent(kFinishTestEvent); });
}

void BVTest::update(float seconds) {
    // An id is also an index here, because addEvent numbers the steps by position.
    for (const int id : _moving) _events[id].update(seconds);
    _elapsed += seconds;
}

}  // namespace brenlib
