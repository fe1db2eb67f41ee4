/*
 * Edits one line of text around a caret that is kept as a byte offset. Typed characters, Backspace
 * and Delete all go through `replace`, which writes the text as a property and then puts the caret
 * behind what was inserted. Clicks and the caret keys leave the text alone, so they ask for a
 * redraw themselves. Drawing and clicks share `getTextLeft` and `measureTo`, which keeps a click
 * in step with what is shown.
 */
#include "ui/TextInput.h"

#include "engine/Font.h"
#include "engine/Utf8.h"
#include "ui/Field.h"
#include "ui/Lettering.h"
#include "ui/Root.h"

namespace ui {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kCaretHeightInEms = 1.2f;
constexpr uint8_t kPlaceholderAlpha = 110;

// True for UTF-8 bytes of the form 10xxxxxx, which never start a character.
bool continuesCharacter(char byte) {
    return (byte & 0xc0) == 0x80;
}

engine::Color faded(engine::Color color) {
    return {color.r, color.g, color.b, kPlaceholderAlpha};
}

}  // namespace

TextInput::TextInput() = default;
TextInput::~TextInput() = default;

void TextInput::focus() {
    if (Root* root = isOnStage() ? getRoot() : nullptr) root->setFocus(this);
}

bool TextInput::hasFocus() const {
    const Root* root = getRoot();
    return root && root->_focus == this;
}

void TextInput::onExit() {
    if (hasFocus()) getRoot()->setFocus(nullptr);
    Text::onExit();
}

void TextInput::access(Property property, Field& field) {
    switch (property) {
        case Property::Placeholder: return field(_placeholder);
        case Property::PlaceholderColor: return field(_placeholderColor, faded(getColor()));
        case Property::MaxLength: return field(_maxLength);
        default: return Text::access(property, field);
    }
}

void TextInput::onPropertyChanged(Property property) {
    // An offset into the old text could lie beyond the end of a shorter new one.
    if (property == Property::Text) _caret = _text.size();
    Text::onPropertyChanged(property);
}

float TextInput::measureTo(size_t offset) const {
    return getFont() ? getFont()->measure(std::string_view(_text).substr(0, offset), getFontSize()) : 0;
}

// With focus, the text shifts until the caret fits: in a box 200 wide, a caret 250 into the text
// gives 200 - 2 - 250 = -52. Without focus, text that is too wide starts at 0 and shows its
// beginning.
float TextInput::getTextLeft() const {
    const float left = std::max(0.0f, alignBlock({measureTo(_text.size()), 0}).x);
    return hasFocus() ? std::min(left, getWidth() - kCaretWidth - measureTo(_caret)) : left;
}

// Takes -1 or 1 and passes over whole characters: in "aé", which is three bytes, a step left from
// 3 skips the continuation byte at 2 and stops at 1. At either end the offset stays.
size_t TextInput::stepCaret(int direction) const {
    size_t offset = _caret;
    const size_t limit = direction < 0 ? 0 : _text.size();
    if (offset != limit) offset += direction;
    while (offset != limit && continuesCharacter(_text[offset])) offset += direction;
    return offset;
}

void TextInput::handleEvent(Event& event) {
    if (event.type != EventType::Click) return;
    // Worked out before the caret is reset, because with focus `getTextLeft` depends on the caret.
    const float x = globalToLocal(event.position).x - getTextLeft();
    _caret = 0;
    // The middle of a character decides: for one that spans 10 to 20, a click at 14 stays before
    // it and one at 16 goes behind it.
    while (_caret < _text.size() && (measureTo(_caret) + measureTo(stepCaret(1))) / 2 < x)
        _caret = stepCaret(1);
    focus();
    requestRedraw();
}

void TextInput::replace(size_t from, size_t to, const std::string& text) {
    // Backspace at the start and Delete at the end arrive here with an empty range, and send no
    // event.
    if (from == to && text.empty()) return;
    setProperty(Property::Text, {{}, _text.substr(0, from) + text + _text.substr(to)});
    // Has to follow `setProperty`, since a change of text moves the caret to the end.
    _caret = from + text.size();
    emit(EventType::Changed);
}

void TextInput::type(std::string_view typed) {
    // Characters are the bytes less the continuation bytes, so "é" counts as one.
    auto length = std::ssize(_text) - std::ranges::count_if(_text, continuesCharacter);
    std::string accepted;
    while (!typed.empty() && (_maxLength <= 0 || length < _maxLength)) {
        const char32_t character = engine::utf8::takeFirst(typed);
        if (character < U' ') continue;
        engine::utf8::append(accepted, character);
        ++length;
    }
    replace(_caret, _caret, accepted);
}

void TextInput::pressKey(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Backspace: return replace(stepCaret(-1), _caret, {});
        case engine::KeyCode::Delete: return replace(_caret, stepCaret(1), {});
        // Focus goes first, so a listener to the submit may take it back.
        case engine::KeyCode::Enter: getRoot()->setFocus(nullptr); return emit(EventType::Submit);
        case engine::KeyCode::Left: _caret = stepCaret(-1); break;
        case engine::KeyCode::Right: _caret = stepCaret(1); break;
        case engine::KeyCode::Home: _caret = 0; break;
        case engine::KeyCode::End: _caret = _text.size(); break;
        default: return;
    }
    requestRedraw();
}

void TextInput::draw(const Canvas& canvas) {
    engine::Font* font = getFont();
    if (!font) return;
    const bool isEmpty = _text.empty();
    const std::string& shown = isEmpty ? _placeholder : _text;
    if (!_line || !_line->is(*font, shown)) _line = std::make_unique<Lettering>(*font, shown);

    const float size = getFontSize(), height = size * kCaretHeightInEms, left = getTextLeft();
    const engine::Vec2 corner = alignBlock({_line->getWidth(size), height});
    // The clip cuts at the sides of the box but leaves one font size of room above and below the
    // line.
    canvas.renderer.pushClip(
        canvas.transform.apply(engine::Rect{0, corner.y - size, getWidth(), height + 2 * size}));
    _line->draw(canvas, {isEmpty ? std::max(0.0f, corner.x) : left, corner.y + height / 2}, size,
                isEmpty ? _placeholderColor.value_or(faded(getColor())) : getColor());
    if (hasFocus()) {
        canvas.renderer.fillRect({left + measureTo(_caret), corner.y, kCaretWidth, height},
                                 canvas.shade(getColor()), canvas.transform);
    }
    canvas.renderer.popClip();
}

}  // namespace ui
