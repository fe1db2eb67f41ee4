#pragma once

#include <limits>
#include <string>
#include <vector>

#include "ui/Object.h"

namespace engine {
class Font;
}

namespace ui {

class Lettering;

/// Gives descriptions a font under `name`. A name that is not registered means the asset "fonts/<name>.ttf";
/// a text that names no font, or a missing one, takes the font "default", else any that is known.
void registerFont(const std::string& name, const std::string& file);

/// Text in a box: aligned, wrapped, and shrunk or cut short to fit. It is rendered for the screen's pixels,
/// and only when it changes.
class Text : public Object {
public:
    Text();
    ~Text() override;

    std::string getText() const override { return _text; }
    void setText(const std::string& text) override { setOwnProperty(Property::Text, {{}, text}); }

    /// What is drawn once the text is fitted to its box.
    std::vector<std::string> getLines();
    float getFittedFontSize();

protected:
    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;
    void onSizeChanged() override { _fitted = false; }
    engine::Size getNaturalSize(std::optional<float> width, std::optional<float> height) override;
    void draw(const Canvas& canvas) override;
    Object* findTouched(engine::Vec2 point) override;

    engine::Font* getFont() const;
    float getFontSize() const { return _fontSize; }
    /// The top left corner of a block of text of that size, as aligned.
    engine::Vec2 alignBlock(engine::Size block) const;

    std::string _text;

private:
    /// Stops once there are `mostLines`.
    std::vector<std::string> breakLines(float fontSize, std::optional<float> width,
                                        size_t mostLines = std::numeric_limits<size_t>::max()) const;
    float getWidest(const std::vector<std::string>& lines, float fontSize) const;
    void fit();

    std::string _fontName;
    float _fontSize = 24, _lineHeight = 1.2f;
    Align _align = Align::Start, _verticalAlign = Align::Center;
    Overflow _overflow = Overflow::Shrink;
    bool _wraps = false, _upper = false;

    bool _fitted = false;
    float _fittedSize = 0;
    std::vector<Lettering> _lines;
};

}  // namespace ui
