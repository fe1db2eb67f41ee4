#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Misc/BVCurve.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Recorder/BVTestVocabulary.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Subscription.h"

namespace brenlib {

class BVTest;

/// A step as it is recorded and stored. It names what was touched, never where, so it fits any screen.
struct TouchInfo {
    /// Under the scene's view; for a row of a list, the list's.
    std::string componentPath;
    /// Under the row; empty for the row itself.
    std::string listItemComponentPath;
    /// Seconds since the step before began, or since the scene came.
    float time = 0;
    float duration = 0;
    /// From the begin to the end, in frame pixels.
    float deltaX = 0;
    float deltaY = 0;
    int listItemIndex = 0;
    bool listTouch = false;
    /// The class name of the scene to wait for.
    std::string tag;
    TestEventType type = TestEventType::Touch;
};

/// One step of a test: a tap, a drag, or a wait for a scene. Once scheduled it must not be moved, and what
/// it has left to do ends with it. Engine thread only.
class BVTestEvent {
public:
    using Phase = engine::TouchEvent::Phase;
    /// Injects the touch of that id, and returns where.
    using Injector = std::function<engine::Vec2(int id)>;

    BVTestEvent() = default;
    explicit BVTestEvent(TouchInfo info) : _info(std::move(info)) {}

    int getId() const { return _id; }
    void setId(int id) { _id = id; }
    const TouchInfo& getInfo() const { return _info; }

    /// Reads the members that the step's type uses; false when that type is unknown.
    bool parse(const rapidjson::Value& json);
    rapidjson::Value toJson(rapidjson::Document& document) const;

    /// Arms the step. `drift` is how many seconds the replay is behind its plan.
    void schedule(BVTest& test, float drift);
    /// Aims at the centre of the step's object, scrolling it into view if need be. Without such an object
    /// the aim stays where it was, at first the screen's origin.
    void setupEvent();
    void executeTouch(const Injector& inject, Phase phase) const;
    /// Moves a drag on by a frame.
    void update(float seconds);

private:
    void waitForScene();
    void begin(BVTest& test);
    void end(BVTest& test);
    void touchAt(Phase phase, engine::Vec2 pixel) const;
    std::string getTaskName(const char* suffix) const;

    int _id = 0;
    TouchInfo _info;
    /// In frame pixels.
    engine::Vec2 _point;
    float _moveElapsed = 0;
    BVCurve<float> _curveX;
    BVCurve<float> _curveY;
    std::unique_ptr<TokenHolder> _sceneListener;
    engine::Subscription _beginTask;
    engine::Subscription _endTask;
};

}  // namespace brenlib
