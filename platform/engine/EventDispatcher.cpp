/*
 * Offers input to the running scene depth first, the last child before the first and children
 * before their parent, until a handler returns true. The node that takes the start of a touch is
 * bound to that finger and gets its later events directly, wherever the finger moves, until it is
 * lifted or cancelled. Named events bypass the scene and go to a list of callbacks for each name.
 */
#include "engine/EventDispatcher.h"

#include <map>

#include "engine/CallList.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace engine {
namespace {

/// The topmost node at or below `node` that takes the event.
template <class Event>
RefPtr<Node> offer(Node* node, bool (Node::*handler)(const Event&), const Event& event) {
    // A copy, which also holds on to the children, so a handler may add or remove nodes without
    // upsetting the loop.
    const Vector<Node> children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto taker = offer(child->get(), handler, event)) return taker;
    }
    // Looked at after the children had their turn, as one of their handlers may have taken this
    // node out of the scene.
    return node->isRunning() && (node->*handler)(event) ? node : nullptr;
}

template <class Event>
RefPtr<Node> offerToScene(bool (Node::*handler)(const Event&), const Event& event) {
    Scene* scene = Director::shared().getRunningScene();
    return scene && Director::shared().isValid() ? offer<Event>(scene, handler, event) : nullptr;
}

struct Finger {
    RefPtr<Node> node;
    TouchEvent latest;

    void cancel() {
        latest.phase = TouchEvent::Phase::Cancelled;
        node->onTouch(latest);
    }
};

}  // namespace

struct EventDispatcher::State {
    // A map leaves its lists in place as it grows, so a listener may add another name while its
    // own list is being called.
    std::map<std::string, CallList<const std::any&>> listeners;
    std::map<int, Finger> fingers;
};

EventDispatcher::EventDispatcher() : _state(std::make_unique<State>()) {}

EventDispatcher& EventDispatcher::shared() {
    static auto* dispatcher = new EventDispatcher;
    return *dispatcher;
}

Subscription EventDispatcher::addCustomListener(const std::string& name,
                                                std::function<void(const std::any&)> listener) {
    return _state->listeners[name].add(std::move(listener));
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    _state->listeners[name].clear();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::any& data) {
    _state->listeners[name].call(data);
}

void EventDispatcher::dispatch(const TouchEvent& event) {
    auto& fingers = _state->fingers;
    if (event.phase == TouchEvent::Phase::Began) {
        // The finger's last release was lost.
        if (auto stale = fingers.extract(event.id)) stale.mapped().cancel();
        // If no node takes the touch, the finger is not entered, and its later events are dropped
        // below.
        if (auto taker = offerToScene(&Node::onTouch, event)) fingers[event.id] = {taker, event};
        return;
    }

    const auto finger = fingers.find(event.id);
    if (finger == fingers.end()) return;
    // The handler may cancel touches or remove its own node. So the map is brought up to date
    // before the call, `finger` is not used after it, and this reference keeps the node alive.
    const RefPtr<Node> node = finger->second.node;
    finger->second.latest = event;
    if (event.phase != TouchEvent::Phase::Moved) fingers.erase(finger);
    node->onTouch(event);
}

void EventDispatcher::dispatch(const MouseEvent& event) {
    offerToScene(&Node::onMouse, event);
}

void EventDispatcher::dispatch(const KeyEvent& event) {
    offerToScene(&Node::onKey, event);
}

void EventDispatcher::dispatch(const TextEvent& event) {
    offerToScene(&Node::onText, event);
}

void EventDispatcher::cancelTouches() {
    // The map is emptied before any handler runs, so a handler that cancels touches again finds
    // none, and no finger is cancelled twice.
    for (auto& [id, finger] : std::exchange(_state->fingers, {})) finger.cancel();
}

}  // namespace engine
