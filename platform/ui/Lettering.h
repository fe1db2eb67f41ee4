#pragma once

#include <memory>
#include <string>

#include "ui/Canvas.h"

namespace engine {
class Font;
}

namespace ui {

/// The font that a description means by `name`; null when there is no font at all.
engine::Font* findFont(const std::string& name);
/// Null when the app has none.
engine::Font* findIconFont();

/// One line of text, with its texture for the size at which it was last seen.
class Lettering {
public:
    Lettering(engine::Font& font, std::string text);

    const std::string& getText() const { return _text; }
    bool is(const engine::Font& font, const std::string& text) const {
        return _font == &font && _text == text;
    }
    float getWidth(float fontSize) const { return _widthInEms * fontSize; }
    /// `anchor` is the left end of the line, halfway up.
    void draw(const Canvas& canvas, engine::Vec2 anchor, float fontSize, engine::Color color);

private:
    void prepare(float pixelSize);

    engine::Font* _font;
    std::string _text;
    float _widthInEms;
    std::shared_ptr<engine::Texture> _texture;
    float _renderedSize = 0, _lastSize = 0;
};

}  // namespace ui
