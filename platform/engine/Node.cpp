/*
 * Keeps children sorted by `_zOrder` and passes stage events down the tree. A child added to a
 * running parent enters at once, and a running node exits before it is unlinked. Frame updates and
 * delayed calls both go through `schedule`, which keeps one subscription per key and skips the
 * call while the node is off stage.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "Node::update";

}  // namespace

Node::~Node() {
    for (Node* child : _children) child->_parent = nullptr;
}

void Node::addChild(Node* child, int zOrder) {
    const RefPtr<Node> held = child;
    child->removeFromParent();
    child->_parent = this;
    child->_zOrder = zOrder;
    // The first child strictly above: a new 0 among 0, 0, 1 goes in at index 2, after its equals.
    const auto above = std::ranges::find_if(_children, [&](Node* other) { return other->_zOrder > zOrder; });
    _children.insert(above, held);
    Director::shared().requestRedraw();
    if (!_running) return;
    child->onEnter();
    child->onEnterTransitionDidFinish();
}

void Node::removeFromParent() {
    if (!_parent) return;
    // The caller may be one of this node's own handlers.
    retain();
    autorelease();
    if (_running) {
        onExitTransitionDidStart();
        onExit();
    }
    // An exit handler may have removed the node already, which leaves `_parent` null here.
    if (Node* parent = std::exchange(_parent, nullptr)) std::erase(parent->_children, this);
    Director::shared().requestRedraw();
}

Node* Node::getChildByName(const std::string& name) const {
    const auto found = std::ranges::find_if(_children, [&](Node* child) { return child->_name == name; });
    return found == _children.end() ? nullptr : found->get();
}

void Node::forEachChild(void (Node::*call)()) {
    // Handlers may add or remove children, so this walks a copy and skips those that have left
    // meanwhile.
    for (Node* child : Vector<Node>(_children)) {
        if (child->_parent == this) (child->*call)();
    }
}

void Node::onEnter() {
    _running = true;
    forEachChild(&Node::onEnter);
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(&Node::onEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    forEachChild(&Node::onExitTransitionDidStart);
}

void Node::onExit() {
    _running = false;
    forEachChild(&Node::onExit);
}

void Node::schedule(const std::string& key, std::function<void(float)> call) {
    _schedules[key] = Scheduler::shared().scheduleUpdate([this, call = std::move(call)](float seconds) {
        if (_running) call(seconds);
    });
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> call) {
    schedule(key, [this, key, delay, call = std::move(call)](float seconds) mutable {
        // Only frames on stage count: 0.5 s at 0.2 s a frame fires on the third.
        delay -= seconds;
        if (delay > 0) return;
        // Before the call, so that `call` can schedule the same key again.
        unschedule(key);
        call();
    });
}

void Node::unschedule(const std::string& key) {
    _schedules.erase(key);
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float seconds) { update(seconds); });
}

void Node::visit(Renderer& renderer) {
    draw(renderer);
    for (Node* child : _children) child->visit(renderer);
}

}  // namespace engine
