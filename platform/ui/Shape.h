#pragma once

#include "ui/Image.h"

namespace ui {

/// An image that is drawn from geometry, smooth at any size: a rounded rectangle, an ellipse or a ring.
class Shape : public Image {
public:
    enum class Form { Rect, Ellipse };

    static Shape* create(Form form) { return engine::create<Shape>(form); }
    bool init(Form form);

protected:
    void access(Property property, Field& field) override;
    void draw(const Canvas& canvas) override;
    Object* findTouched(engine::Vec2 point) override;

private:
    engine::Color getFillAt(engine::Vec2 point) const;

    Form _form = Form::Rect;
    std::optional<engine::Color> _endColor;
    Gradient _gradient = Gradient::Vertical;
    engine::Color _strokeColor;
    float _stroke = 0, _thickness = 0, _blur = 0;
};

}  // namespace ui
