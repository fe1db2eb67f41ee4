#pragma once

#include <functional>
#include <vector>

#include "ui/Tween.h"

namespace ui {
class Object;
}

namespace tbx {

/// Glides an object to a place. It borrows the object, which is meant to hold it; the glide ends, without
/// completing, when the action is let go.
class MoveTo : public engine::Ref {
public:
    /// Null without a target. A duration that is not positive is one second.
    static MoveTo* create(ui::Object* target, engine::Vec2 destination, float duration);
    /// For a target that is set later.
    static MoveTo* create(engine::Vec2 destination, float duration);
    ~MoveTo() override { kill(); }
    bool init(ui::Object* target, engine::Vec2 destination, float duration);
    bool init(engine::Vec2 destination, float duration);

    /// The glide will start from where `target` is now.
    void setTarget(ui::Object* target);
    void addCompletionListener(std::function<void()> listener);
    /// Starts from the beginning.
    void apply();
    void update(const ui::Tween& tween);
    void kill();

private:
    ui::Object* _target = nullptr;
    engine::Vec2 _destination;
    float _duration = 0;
    engine::RefPtr<ui::Tween> _tween;
    std::vector<std::function<void()>> _completionListeners;
};

}  // namespace tbx
