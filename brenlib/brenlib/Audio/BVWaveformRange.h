#pragma once

#include "engine/Ref.h"

/// A stretch of a decoded buffer, in frames, and the colour to draw it in.
class BVWaveformRange : public engine::Ref {
public:
    struct Color {
        float red = 0;
        float green = 0;
        float blue = 0;
        float alpha = 0;
    };

    bool init() { return true; }

    void setup(int start, int end) {
        _start = start;
        _end = end;
    }
    int getStartInSamples() const { return _start; }
    int getEndInSamples() const { return _end; }

    void setColor(const Color& color) { _color = color; }
    const Color& getColor() const { return _color; }

    /// Both ends count. A range that ends before it starts wraps around the end of the buffer.
    bool containsIndex(int index) const {
        return _end < _start ? index >= _start || index <= _end : index >= _start && index <= _end;
    }

private:
    int _start = 0;
    int _end = 0;
    Color _color;
};
