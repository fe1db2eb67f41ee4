#pragma once

#include <span>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;
    /// Multiplies the texture.
    Color color;
    /// From 0 to 1 across the texture.
    Vec2 uv;
};

enum class BlendMode { Normal, Add };

/// Draws one frame, back to front, in design units. Edges of triangles are not smoothed: a smooth
/// outline has a fringe one pixel wide that fades to transparent.
class Renderer {
public:
    /// Three indices a triangle, each mapped by `transform`. Without a texture, plain colour.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const Transform& transform = {}, BlendMode blend = BlendMode::Normal);
    /// Draws the part `source` of the texture, given in its pixels, onto `target`.
    void drawTexture(Texture& texture, const Rect& source, const Rect& target,
                     const Transform& transform = {}, Color tint = {}, BlendMode blend = BlendMode::Normal);
    void fillRect(const Rect& rect, Color color, const Transform& transform = {});

    /// Until the matching `popClip`, draws only inside `rect` and the clips before it.
    void pushClip(const Rect& rect);
    void popClip();
    /// What can still be drawn on; anything outside it need not be.
    Rect getClip() const { return _clips.back(); }

    /// Screen pixels to a design unit.
    float getPixelScale() const { return _toPixels.d; }
    /// The nearest corner of a screen pixel.
    Vec2 snapToPixel(Vec2 point) const;

    /// A software rasteriser starts on a frame only once it is handed over. In parts of about half a screen
    /// of pixels each, it draws one part while the next is built, and the frame is done that much sooner. A
    /// GPU draws as the commands come, and a flush in the middle of a frame can only cost it.
    void setHandsOverInParts(bool inParts) { _handsOverInParts = inParts; }
    /// Parts of this frame handed over so far, before the last.
    int getPartsHandedOver() const { return _partsHandedOver; }

private:
    friend class GLView;
    explicit Renderer(SDL_Renderer* renderer);
    void begin(const Transform& toPixels, Size screen, int screenPixels, Color clearColor);
    void applyClip();
    void drawQuad(Texture* texture, const Rect& uv, const Rect& target, const Transform& transform,
                  Color color, BlendMode blend);
    /// How a mapped triangle is drawn: without blending when it is opaque in colour and in what it samples
    /// and large enough to be worth a batch of its own; a small opaque one looks the same either way.
    enum class Cover { Blended, Opaque, Either };
    Cover getCover(Texture* texture, std::span<const int> triangle, float area);
    void drawRun(SDL_Texture* texture, std::span<const int> indices, bool opaque);

    SDL_Renderer* _renderer;
    void (*_flush)();
    Transform _toPixels;
    std::vector<Rect> _clips;
    std::vector<Vertex> _mapped;
    bool _handsOverInParts = false;
    int _partsHandedOver = 0;
    float _screenPixels = 0;
    /// Covered by the triangles given since the last part was handed over, before the clip.
    float _pixelsWaiting = 0;
};

}  // namespace engine
