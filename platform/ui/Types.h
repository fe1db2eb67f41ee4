#pragma once

#include <array>
#include <string>
#include <vector>

namespace ui {

/// How content is scaled into a box. Scaled content is centred.
enum class Fit { None, Contain, Cover, Width, Height, Stretch, Shrink };

/// Start is left or top. Free leaves a stacked child where it is across the stack.
enum class Align { Start, Center, End, Free };

enum class Axes { None, Horizontal, Vertical, Both };
enum class Layout { None, Row, Column, Grid };
enum class HitArea { Auto, Box, Ellipse };
enum class Gradient { Vertical, Horizontal, Radial };
enum class Overflow { Visible, Shrink, Ellipsis };

/// The direction in which an image appears as its amount grows from 0 to 1.
enum class Reveal { None, Right, Left, Up, Down, Clockwise, Counterclockwise };

// clang-format off
enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
    ElasticOut, BounceOut,
};

/// What a description can set on an object, in the order in which it is applied.
enum class Property {
    // What an object's children are laid out against.
    Width, Height, X, Y, CanvasWidth, CanvasHeight, Mirror,
    // Any object.
    ScaleX, ScaleY, Rotation, SkewX, SkewY, PivotX, PivotY, OffsetX, OffsetY,
    Alpha, Visible, Stretch, Touchable, Color, Hit, HitInsets, Sound, Data,
    // Images, shapes and loaders.
    Fit, Radius, ErrorSource, Source, Reveal, Amount, Color2, Gradient, Stroke, StrokeColor, Thickness, Blur,
    // Texts.
    Font, FontSize, Align, VerticalAlign, Wrap, Overflow, LineHeight, Upper, MaxLength, Text, Placeholder,
    PlaceholderColor,
    // Containers.
    Clip, Layout, GapX, GapY, Padding, Scroll, Columns, Lines, Item, Title, Icon, Toggle, Selected,
    Vertical, Min, Max, Value, Page,
};
// clang-format on

/// The value of any property. Numbers, flags and choices use `numbers[0]`; a length, a colour (0 to 255) and
/// insets use them in the order of their fields, so whatever is numeric can be interpolated.
struct Value {
    std::array<float, 4> numbers{};
    std::string text;

    bool operator==(const Value&) const = default;
};

struct Setting {
    Property property;
    Value value;
};
using Settings = std::vector<Setting>;

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Margin&) const = default;
};

/// A coordinate that follows the box it is laid out in.
struct Length {
    float units = 0;
    float ofFrame = 0;
    float ofSelf = 0;
    /// An extent that nobody has set: the content decides.
    bool natural = false;

    float resolve(float frame, float self) const { return units + ofFrame * frame + ofSelf * self; }
    bool operator==(const Length&) const = default;
};

/// Maps progress from 0 to 1 onto the curve, which starts at 0 and ends at 1.
float applyEase(Ease ease, float progress);

Value interpolate(const Value& from, const Value& to, float fraction);

}  // namespace ui
