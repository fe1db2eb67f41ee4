/*
 * Keeps the value within its range and shows it by placing the child "grip" and sizing or
 * revealing the child "bar". Both children are optional. A change to any of the four own
 * properties clamps the value again and lays the children out anew.
 */
#include "ui/ProgressBar.h"

#include "ui/Field.h"
#include "ui/Image.h"

namespace ui {

void ProgressBar::onConstruct() {
    showValue();
}

void ProgressBar::access(Property property, Field& field) {
    switch (property) {
        case Property::Vertical: return field(_vertical);
        case Property::Min: return field(_min);
        case Property::Max: return field(_max);
        case Property::Value: return field(_value);
        default: return Component::access(property, field);
    }
}

void ProgressBar::onPropertyChanged(Property property) {
    if (property < Property::Vertical || property > Property::Value)
        return Component::onPropertyChanged(property);
    // With a range of 0 to 100, 130 becomes 100; NaN fails the comparison and becomes the minimum.
    _value = _value > _min ? std::min(_value, _max) : _min;
    showValue();
}

float ProgressBar::getFraction() const {
    // An empty or reversed range gives 0 instead of a division by zero.
    return _max > _min ? static_cast<float>((_value - _min) / (_max - _min)) : 0;
}

void ProgressBar::showValue() {
    const float fraction = getFraction();
    // Relative terms, not fixed numbers: at a quarter, a horizontal grip sits at 0.25 of the frame
    // less half its own width.
    const auto follow = [](float ofFrame, float ofSelf) { return Value{{0, ofFrame, ofSelf}, {}}; };
    if (Object* grip = getChild("grip")) {
        grip->setOwnProperty(_vertical ? Property::Y : Property::X,
                             follow(_vertical ? 1 - fraction : fraction, -0.5f));
    }
    Object* bar = getChild("bar");
    if (!bar) return;
    // An image that reveals itself in part keeps its size.
    if (auto* image = dynamic_cast<Image*>(bar); image && image->getReveal() != Reveal::None) {
        return image->setAmount(fraction);
    }
    bar->setOwnProperty(_vertical ? Property::Height : Property::Width, follow(fraction, 0));
    // The far edge of the frame less the bar's own height, so the bar grows back from that edge.
    if (_vertical) bar->setOwnProperty(Property::Y, follow(1, -1));
}

}  // namespace ui
