/*
 * Connects a UI tree to the engine's scene graph. The inner Node sits in the scene, holds the root
 * by reference and forwards drawing and input to it. A touch becomes a Finger, kept by id from its
 * beginning until it ends or is cancelled; the wheel goes to a scroll pane, and keys and text to
 * the focused input. The current root and the sound settings are shared by all roots.
 */
#include "ui/Root.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "ui/Canvas.h"
#include "ui/Finger.h"
#include "ui/Package.h"
#include "ui/TextInput.h"

namespace ui {
namespace {

Root* currentRoot = nullptr;
bool soundEnabled = true;
float soundVolumeScale = 1;

}  // namespace

/// The root's place in the engine's scene graph.
class Root::Node : public engine::Node {
public:
    explicit Node(Root* root) : _root(root) {}

    void onEnter() override {
        engine::Node::onEnter();
        // Set before the tree enters, so that code run by onEnter() already finds this root as the
        // current one.
        currentRoot = _root;
        _root->onEnter();
    }

    void onExit() override {
        // The map is emptied before the first cancel(), so listeners that reach `_fingers` cannot
        // disturb the loop.
        for (const auto& [id, finger] : std::exchange(_root->_fingers, {})) finger->cancel();
        _root->onExit();
        engine::Node::onExit();
    }

    void draw(engine::Renderer& renderer) override { _root->render({renderer, {}}); }
    bool onTouch(const engine::TouchEvent& touch) override { return _root->onTouch(touch); }
    bool onMouse(const engine::MouseEvent& mouse) override { return _root->onWheel(mouse); }

    bool onKey(const engine::KeyEvent& key) override {
        // The local reference keeps the input alive should the key make it lose focus.
        const engine::RefPtr<TextInput> input = _root->_focus;
        // Back stays unhandled even while an input has focus. Releases of other keys are consumed
        // but not passed on.
        if (!input || key.code == engine::KeyCode::Back) return false;
        if (key.pressed) input->pressKey(key.code);
        return true;
    }

    bool onText(const engine::TextEvent& typed) override {
        const engine::RefPtr<TextInput> input = _root->_focus;
        if (input) input->type(typed.text);
        return input != nullptr;
    }

private:
    engine::RefPtr<Root> _root;
};

Root::Root() = default;

Root::~Root() {
    // Another root may have become current since; that one stays.
    if (currentRoot == this) currentRoot = nullptr;
}

bool Root::init(engine::Scene* scene, int zOrder) {
    if (!scene) return false;
    setSize(engine::Director::shared().getWinSize());
    if (!currentRoot) currentRoot = this;
    auto* node = new Node(this);
    node->autorelease();
    scene->addChild(node, zOrder);
    return true;
}

Root* Root::getCurrent() {
    return currentRoot;
}

bool Root::onTouch(const engine::TouchEvent& touch) {
    using Phase = engine::TouchEvent::Phase;
    // A copy: listeners may end the touch that is being delivered.
    auto finger = _fingers.contains(touch.id) ? _fingers[touch.id] : nullptr;
    if (finger && touch.phase == Phase::Moved) finger->move(touch.position);
    if (finger && touch.phase != Phase::Moved) {
        // Removed before its last event, so listeners no longer find the finger in the map. A
        // Began for an id that is still present cancels the old finger here, and a new one
        // replaces it below.
        _fingers.erase(touch.id);
        touch.phase == Phase::Ended ? finger->release(touch.position) : finger->cancel();
    }
    if (touch.phase != Phase::Began) return finger != nullptr;

    Object* origin = getObjectAt(touch.position);
    // A touch on anything but the focused input, empty space included, takes the focus away.
    if (origin != _focus) setFocus(nullptr);
    if (!origin) return false;
    finger = _fingers[touch.id] = std::make_shared<Finger>(*this, touch.id, origin, touch.position);
    finger->begin();
    return true;
}

bool Root::onWheel(const engine::MouseEvent& mouse) {
    if (mouse.wheel == engine::Vec2{}) return false;
    Object* origin = getObjectAt(mouse.position);
    // Most mice have one wheel, which also serves a row when nothing around it scrolls vertically.
    for (const engine::Vec2 notches : {mouse.wheel, engine::Vec2{mouse.wheel.y, 0}}) {
        // Goes from the innermost object outwards. A wheel of (0, 1) first seeks a pane that
        // scrolls vertically, then as (1, 0) one that scrolls horizontally; a purely horizontal
        // wheel leaves nothing for the second round.
        for (Object* object = origin; object && notches != engine::Vec2{}; object = object->getParent()) {
            const auto* component = dynamic_cast<Component*>(object);
            ScrollPane* pane = component ? component->getScrollPane() : nullptr;
            if (!pane || !pane->canScroll(std::abs(notches.x) > std::abs(notches.y))) continue;
            pane->scrollByWheel(notches);
            return true;
        }
    }
    return false;
}

void Root::setFocus(TextInput* input) {
    if (_focus == input) return;
    _focus = input;
    requestRedraw();
    // Text input stays on when the focus passes from one input to another, and goes off when it is
    // cleared.
    if (engine::GLView* view = engine::Director::shared().getGLView()) view->setTextInput(input != nullptr);
}

void Root::playSoundAt(const std::string& address, float volumeScale) {
    const auto sound = soundEnabled ? Package::findSound(address) : std::nullopt;
    // The scales multiply: a global 0.5 and a local 0.8 play at 0.4.
    if (sound) playSound(*sound, soundVolumeScale * volumeScale);
}

bool Root::isSoundEnabled() {
    return soundEnabled;
}

void Root::setSoundEnabled(bool enabled) {
    soundEnabled = enabled;
}

void Root::setSoundVolumeScale(float scale) {
    soundVolumeScale = scale;
}

}  // namespace ui
