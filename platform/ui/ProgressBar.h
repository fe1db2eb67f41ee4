#pragma once

#include "ui/Component.h"

namespace ui {

/// Shows a value, from 0 to 100 unless described otherwise, with its children "bar" and "grip".
class ProgressBar : public Component {
public:
    double getValue() const { return _value; }
    /// Kept between the minimum and the maximum.
    void setValue(double value) { assign(_value, value, Property::Value); }
    double getMin() const { return _min; }
    double getMax() const { return _max; }

protected:
    void onConstruct() override;
    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;

    float getFraction() const;

    bool _vertical = false;

private:
    void showValue();

    double _value = 0, _min = 0, _max = 100;
};

}  // namespace ui
