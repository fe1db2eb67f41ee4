#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace engine {

class Image;
class Renderer;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;
};

/// The screen: a window, or an offscreen surface with the same pixels. Its frame keeps the size that
/// it was launched with, as a phone's does; a resized window shows that frame magnified.
/// Engine thread only, unless said otherwise.
class GLView {
public:
    /// Takes a touch's id and its position in frame pixels.
    using RawTouchCallback = std::function<void(int id, float x, float y)>;

    /// For the views made afterwards.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    /// As `LaunchOptions` describe it; null, with a line on stderr, when there is no screen to be had.
    static std::unique_ptr<GLView> create(const std::string& title);
    ~GLView();

    void setTitle(const std::string& title);
    /// In pixels.
    Size getFrameSize() const { return _frameSize; }
    float getDPI() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// With the free side of a fixed-width or fixed-height policy stretched to the frame's shape.
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    /// Frame pixels to a design unit.
    float getScaleX() const { return _designToFrame.a; }
    float getScaleY() const { return _designToFrame.d; }
    Vec2 designToFrame(Vec2 point) const { return _designToFrame.apply(point); }
    Vec2 frameToDesign(Vec2 pixel) const { return _designToFrame.inverse().apply(pixel); }

    /// Where every touch comes in, real or injected, in frame pixels. It is dispatched at once.
    void handleTouch(TouchEvent::Phase phase, int id, Vec2 pixel);
    /// Sees every touch of that phase before the scene does.
    void setRawTouchCallback(TouchEvent::Phase phase, RawTouchCallback callback);
    /// Puts a touch on the input queue as a touch screen would. Any thread.
    void postTouch(TouchEvent::Phase phase, int id, Vec2 pixel) const;
    /// Puts a request to close on the input queue. Any thread.
    static void postClose();
    /// Whether typing arrives as `TextEvent`s.
    void setTextInput(bool enabled);

    /// Waits up to `seconds` for input, and dispatches all that there is.
    void waitForInput(double seconds);
    /// Told when the window is minimised (false) and restored (true).
    void setVisibilityCallback(std::function<void(bool visible)> callback);

    /// Ready for a frame cleared to `color`; null when the machine cannot draw.
    Renderer* beginFrame(Color color);
    void present();
    /// What was drawn since `beginFrame`.
    Image capture();

private:
    struct Window;
    struct Input;
    GLView();
    bool openRenderer();
    /// From frame pixels to a window of the given size.
    Transform fitFrame(int width, int height) const;

    std::unique_ptr<Window> _window;
    std::unique_ptr<Input> _input;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::ShowAll;
    Transform _designToFrame;
};

}  // namespace engine
