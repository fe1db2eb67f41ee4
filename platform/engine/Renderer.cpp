#include "engine/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/Premultiply.h"
#include "engine/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
              offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

float getArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : _renderer(renderer), _flush(reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"))) {}

void Renderer::begin(const Transform& toPixels, Size screen, int screenPixels, Color clearColor) {
    _toPixels = toPixels;
    _screenPixels = static_cast<float>(screenPixels);
    _pixelsWaiting = 0;
    _partsHandedOver = 0;
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, premultipliedBlendMode());
    _clips = {{0, 0, screen.width, screen.height}};
    applyClip();
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             const Transform& transform, BlendMode blend) {
    if (indices.empty() || getClip().isEmpty()) return;
    SDL_Texture* uploaded = texture ? texture->upload(_renderer) : nullptr;
    if (texture && !uploaded) return;

    const Transform toPixels = _toPixels * transform;
    _mapped.clear();
    for (const Vertex& vertex : vertices) {
        Color color = premultiply(vertex.color);
        // Premultiplied colour that covers nothing adds light, and the batch need not break for it.
        if (blend == BlendMode::Add) color.a = 0;
        // SDL drops the whole call for a coordinate that rounding took past the edge.
        const Vec2 uv{std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(vertex.uv.y, 0.0f, 1.0f)};
        _mapped.push_back({toPixels.apply(vertex.position), color, uv});
    }

    // Large opaque triangles are drawn without blending, which the rasteriser does in one pass and which
    // lets it drop what they hide. Small ones are not worth breaking the batch for, but go without blending
    // in a batch that does, as the slivers between the long sides of a rounded box do. The order of the
    // triangles stays, so the picture is the same.
    const size_t triangles = indices.size() / 3;
    size_t runStart = 0;
    std::optional<bool> runOpaque;
    for (size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::span<const int> corners = indices.subspan(triangle * 3, 3);
        const float area =
            getArea(_mapped[corners[0]].position, _mapped[corners[1]].position, _mapped[corners[2]].position);
        _pixelsWaiting += area;
        const Cover cover = getCover(texture, corners, area);
        if (cover == Cover::Either) continue;
        const bool opaque = cover == Cover::Opaque;
        if (runOpaque.value_or(opaque) == opaque) {
            runOpaque = opaque;
            continue;
        }
        drawRun(uploaded, indices.subspan(runStart * 3, (triangle - runStart) * 3), *runOpaque);
        runStart = triangle;
        runOpaque = opaque;
    }
    drawRun(uploaded, indices.subspan(runStart * 3), runOpaque.value_or(false));

    // Half a screen: a part much smaller costs the rasteriser's threads a meeting for little work, and one
    // much larger keeps them waiting for it.
    if (_handsOverInParts && _flush && _pixelsWaiting >= _screenPixels / 2) {
        SDL_RenderFlush(_renderer);
        _flush();
        _pixelsWaiting = 0;
        ++_partsHandedOver;
    }
}

Renderer::Cover Renderer::getCover(Texture* texture, std::span<const int> triangle, float area) {
    // Half of a tile of the rasteriser, which it can drop when a triangle covers all of it.
    constexpr float kSmallestCover = 2048;
    Vec2 low{1, 1}, high{0, 0};
    for (const int index : triangle) {
        const Vertex& vertex = _mapped[index];
        if (vertex.color.a != SDL_ALPHA_OPAQUE) return Cover::Blended;
        low = {std::min(low.x, vertex.uv.x), std::min(low.y, vertex.uv.y)};
        high = {std::max(high.x, vertex.uv.x), std::max(high.y, vertex.uv.y)};
    }
    const Cover opaque = area >= kSmallestCover ? Cover::Opaque : Cover::Either;
    if (!texture) return opaque;
    // Filtering reads the two texels around each point: the footprint reaches half a texel further.
    const auto from = [](float share, int size) { return static_cast<int>(std::floor(share * size - 0.5f)); };
    const auto to = [](float share, int size) {
        return static_cast<int>(std::floor(share * size - 0.5f)) + 2;
    };
    const std::array footprint{from(low.x, texture->width()), from(low.y, texture->height()),
                               to(high.x, texture->width()), to(high.y, texture->height())};
    return texture->isOpaque(footprint[0], footprint[1], footprint[2], footprint[3]) ? opaque
                                                                                     : Cover::Blended;
}

void Renderer::drawRun(SDL_Texture* texture, std::span<const int> indices, bool opaque) {
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : premultipliedBlendMode();
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_mapped.data()),
                       static_cast<int>(_mapped.size()), indices.data(), static_cast<int>(indices.size()));
}

void Renderer::drawQuad(Texture* texture, const Rect& uv, const Rect& target, const Transform& transform,
                        Color color, BlendMode blend) {
    static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    const Vertex corners[] = {
        {{target.x, target.y}, color, {uv.x, uv.y}},
        {{target.maxX(), target.y}, color, {uv.maxX(), uv.y}},
        {{target.maxX(), target.maxY()}, color, {uv.maxX(), uv.maxY()}},
        {{target.x, target.maxY()}, color, {uv.x, uv.maxY()}},
    };
    drawTriangles(texture, corners, kIndices, transform, blend);
}

void Renderer::drawTexture(Texture& texture, const Rect& source, const Rect& target,
                           const Transform& transform, Color tint, BlendMode blend) {
    const auto width = static_cast<float>(texture.width());
    const auto height = static_cast<float>(texture.height());
    const Rect uv{source.x / width, source.y / height, source.width / width, source.height / height};
    drawQuad(&texture, uv, target, transform, tint, blend);
}

void Renderer::fillRect(const Rect& rect, Color color, const Transform& transform) {
    drawQuad(nullptr, {}, rect, transform, color, BlendMode::Normal);
}

void Renderer::pushClip(const Rect& rect) {
    _clips.push_back(getClip().intersection(rect));
    applyClip();
}

void Renderer::popClip() {
    if (_clips.size() > 1) _clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    // Nothing is drawn under an empty clip, which SDL would take for none.
    if (getClip().isEmpty()) return;
    const Rect pixels = _toPixels.apply(getClip());
    const auto nearest = [](float value) { return static_cast<int>(std::lround(value)); };
    const int left = nearest(pixels.x);
    const int top = nearest(pixels.y);
    const SDL_Rect clip{left, top, std::max(1, nearest(pixels.maxX()) - left),
                        std::max(1, nearest(pixels.maxY()) - top)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

Vec2 Renderer::snapToPixel(Vec2 point) const {
    const Vec2 pixel = _toPixels.apply(point);
    return _toPixels.inverse().apply(Vec2{std::round(pixel.x), std::round(pixel.y)});
}

}  // namespace engine
