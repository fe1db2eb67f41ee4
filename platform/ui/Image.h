#pragma once

#include <memory>

#include "ui/Object.h"

namespace ui {

class Lettering;
class Mesh;
struct Picture;

/// A picture of a package, or a glyph of the icon font. `setColor` tints it.
class Image : public Object {
public:
    Image();
    ~Image() override;

    /// "ui://Package/image" or "icon:name"; anything else shows nothing.
    const std::string& getSource() const { return _source; }
    void setSource(const std::string& address) { assign(_source, address, Property::Source); }
    bool hasPicture() const { return _picture || _glyph; }

    Reveal getReveal() const { return _reveal; }
    /// How much is revealed, from 0 to 1.
    float getAmount() const { return _amount; }
    void setAmount(float amount) { assign(_amount, amount, Property::Amount); }

protected:
    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;
    engine::Size getNaturalSize(std::optional<float> width, std::optional<float> height) override;
    void draw(const Canvas& canvas) override;
    Object* findTouched(engine::Vec2 point) override;

    /// Cuts the mesh down to what is revealed.
    void applyReveal(Mesh& mesh) const;

    /// Of the corners, clockwise from the top left.
    std::array<float, 4> _radii{};

private:
    friend class Loader;

    void setPicture(std::optional<Picture> picture);
    void drawGlyph(const Canvas& canvas);

    std::string _source;
    std::unique_ptr<Picture> _picture;
    std::unique_ptr<Lettering> _glyph;
    Fit _fit = Fit::Stretch;
    Reveal _reveal = Reveal::None;
    float _amount = 1;
};

}  // namespace ui
