#pragma once

#include <memory>

#include "engine/Input.h"
#include "ui/Text.h"

namespace ui {

/// One line that the user edits. A click gives it the keyboard; Enter or a touch elsewhere takes it away.
/// Sends `EventType::Changed` at each edit and `EventType::Submit` at Enter.
class TextInput : public Text {
public:
    TextInput();
    ~TextInput() override;

    const std::string& getPlaceholder() const { return _placeholder; }
    void setPlaceholder(const std::string& text) { assign(_placeholder, text, Property::Placeholder); }

    /// Takes the keyboard, when on stage.
    void focus();
    bool hasFocus() const;

protected:
    void onExit() override;
    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;
    void draw(const Canvas& canvas) override;
    Object* findTouched(engine::Vec2 point) override { return Object::findTouched(point); }
    void handleEvent(Event& event) override;

private:
    friend class Root;

    void type(std::string_view typed);
    void pressKey(engine::KeyCode key);
    void replace(size_t from, size_t to, const std::string& text);
    size_t stepCaret(int direction) const;
    float measureTo(size_t offset) const;
    /// Where the text starts: moved left as far as it takes to show the caret.
    float getTextLeft() const;

    std::string _placeholder;
    std::optional<engine::Color> _placeholderColor;
    /// In characters; 0 is no limit.
    int _maxLength = 0;
    /// In bytes.
    size_t _caret = 0;
    std::unique_ptr<Lettering> _line;
};

}  // namespace ui
