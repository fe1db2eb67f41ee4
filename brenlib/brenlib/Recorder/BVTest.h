#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "brenlib/Recorder/BVTestEvent.h"

namespace brenlib {

/// The steps of a UI test, and the clock that replays them. It must not be moved once the replay has begun.
/// Engine thread only.
class BVTest {
public:
    /// The step's id becomes its position.
    void addEvent(BVTestEvent&& event);
    const std::deque<BVTestEvent>& getEvents() const { return _events; }

    /// Adds the steps of the document's "events", less those of an unknown type.
    void parse(const rapidjson::Value& document);
    void toJson(rapidjson::Document& document) const;

    /// Arms the next step; after the last, `kFinishTestEvent`.
    void scheduleNextEvent();
    /// The scene that the step last armed waits for; none when it is a touch, or the test is at its end.
    std::optional<std::string> getAwaitedScene() const { return _awaitedScene; }
    /// Every frame of a replay.
    void update(float seconds);
    /// The drags that `update` moves.
    void addEventToUpdate(int id) { _moving.insert(id); }
    void removeEventToUpdate(int id) { _moving.erase(id); }

private:
    void scheduleFinish();

    std::deque<BVTestEvent> _events;
    std::set<int> _moving;
    size_t _cursor = 0;
    std::optional<std::string> _awaitedScene;
    /// Both count from the latest scene that was waited for: the time that has passed, and the time at which
    /// the step last armed should begin.
    float _elapsed = 0;
    float _planned = 0;
    engine::Subscription _finishTask;
};

}  // namespace brenlib
