#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {

class Renderer;

/// An element of the scene graph. It draws in screen space, under its children, which it keeps
/// alive; input is offered the other way round, topmost first. Engine thread only.
class Node : public Ref {
public:
    ~Node() override;
    virtual bool init() { return true; }

    /// A higher `zOrder` lies on top, and so does the later of two equals.
    void addChild(Node* child, int zOrder = 0);
    void removeFromParent();
    Node* getParent() const { return _parent; }
    const Vector<Node>& getChildren() const { return _children; }
    Node* getChildByName(const std::string& name) const;

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    Size getContentSize() const { return _contentSize; }
    void setContentSize(Size size) { _contentSize = size; }

    /// Whether the node is on stage: in the running scene.
    bool isRunning() const { return _running; }
    /// Overrides call the base, which passes the call on to the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();

    /// Scheduled calls wait while the node is off stage, and end with it. A key is replaced when it
    /// is scheduled again.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> call);
    /// Every frame, with its time in seconds.
    void schedule(const std::string& key, std::function<void(float)> call);
    void unschedule(const std::string& key);
    /// Has `update` called every frame.
    void scheduleUpdate();
    virtual void update(float /*seconds*/) {}

    /// Frames are drawn only after `Director::requestRedraw`.
    virtual void draw(Renderer& /*renderer*/) {}
    /// Draws this node and all below it.
    void visit(Renderer& renderer);

    /// Each returns whether it took the event. The node that takes a `Began` gets the rest of that
    /// finger, and `Cancelled` when its scene leaves or the app goes to the background.
    virtual bool onTouch(const TouchEvent& /*event*/) { return false; }
    virtual bool onMouse(const MouseEvent& /*event*/) { return false; }
    virtual bool onKey(const KeyEvent& /*event*/) { return false; }
    virtual bool onText(const TextEvent& /*event*/) { return false; }

private:
    void forEachChild(void (Node::*call)());

    std::string _name;
    Size _contentSize;
    Node* _parent = nullptr;
    Vector<Node> _children;
    int _zOrder = 0;
    bool _running = false;
    std::map<std::string, Subscription> _schedules;
};

}  // namespace engine
