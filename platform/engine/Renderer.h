#pragma once

#include <cstdint>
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
///
/// A frame is recorded, then compared with the one before: where the screen still holds that one,
/// only the pixels that some changed call covers, then or now, are drawn again. The software rasteriser
/// pays for every pixel of every call, and most of a screen stands still. So textures drawn must
/// live until the frame has ended.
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

private:
    friend class GLView;

    /// One call, mapped to pixels. Its vertices and indices are runs of the frame's.
    struct Call {
        /// Compared in place of the texture, whose address a later one may take.
        uint64_t texture;
        SDL_Texture* uploaded;
        Rect clip;
        /// The pixels that it may change: within its clip, and the box around its triangles.
        Rect bounds;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Frame {
        Rect screen;
        Color clearColor;
        std::vector<Call> calls;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    explicit Renderer(SDL_Renderer* renderer) : _renderer(renderer) {}
    /// `pixels` is the size of what is drawn on.
    void begin(const Transform& toPixels, Size screen, Size pixels, Color clearColor);
    /// Draws what changed since the last frame, or all of it when the screen may no longer hold that.
    void end(bool screenKeptLastFrame);
    void applyClip();
    void drawQuad(Texture* texture, const Rect& uv, const Rect& target, const Transform& transform,
                  Color color, BlendMode blend);
    bool isSame(const Call& call, const Call& before) const;
    /// In pixels, none overlapping.
    std::vector<Rect> changedSince() const;
    void redraw(const Rect& area);

    SDL_Renderer* _renderer;
    Transform _toPixels;
    std::vector<Rect> _clips;
    /// Of the innermost clip.
    Rect _pixelClip;
    Frame _frame;
    Frame _lastFrame;
};

}  // namespace engine
