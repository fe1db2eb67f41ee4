#pragma once

#include <map>
#include <memory>

#include "engine/Input.h"
#include "ui/Component.h"

namespace engine {
class Scene;
}

namespace ui {

class Finger;
class TextInput;
struct SoundItem;

/// The top of a scene's UI tree, as large as the window: draws it, and turns input into its events.
/// The scene keeps it alive.
class Root : public Component {
public:
    Root();
    ~Root() override;
    static Root* create(engine::Scene* scene, int zOrder = 0) { return engine::create<Root>(scene, zOrder); }
    bool init(engine::Scene* scene, int zOrder);

    /// The root that last came on stage; until one does, the first that was made. Null when it is gone.
    static Root* getCurrent();

    /// What a finger at that point of the screen would land on (`Event::origin`), or null.
    Object* getObjectAt(engine::Vec2 point) { return hitTest(point); }

    /// Looks the sound up and, when sounds are on, has `playSound` play it.
    void playSoundAt(const std::string& address, float volumeScale = 1);
    /// The toolkit has no audio of its own: a subclass supplies it. The scale includes the global one.
    virtual void playSound(const SoundItem& /*sound*/, float /*volumeScale*/) {}
    static bool isSoundEnabled();
    static void setSoundEnabled(bool enabled);
    static void setSoundVolumeScale(float scale);

private:
    friend class Finger;
    friend class TextInput;
    class Node;

    bool onTouch(const engine::TouchEvent& touch);
    bool onWheel(const engine::MouseEvent& mouse);
    void setFocus(TextInput* input);

    std::map<int, std::shared_ptr<Finger>> _fingers;
    engine::RefPtr<TextInput> _focus;
};

}  // namespace ui
