#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/Premultiply.h"
#include "engine/Texture.h"

namespace engine {
namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
              offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

/// How far ahead the comparison of two frames looks for calls that they share, past one that changed.
constexpr size_t kLookahead = 8;
/// Each area drawn again sends every call over it once more; more areas than this are merged.
constexpr size_t kMostAreas = 16;

Rect united(const Rect& one, const Rect& other) {
    const float left = std::min(one.x, other.x);
    const float top = std::min(one.y, other.y);
    return {left, top, std::max(one.maxX(), other.maxX()) - left, std::max(one.maxY(), other.maxY()) - top};
}

float area(const Rect& rect) {
    return rect.width * rect.height;
}

SDL_Rect toSdl(const Rect& rect) {
    const auto whole = [](float value) { return static_cast<int>(value); };
    return {whole(rect.x), whole(rect.y), whole(rect.width), whole(rect.height)};
}

/// The pixels to draw again, as a few rectangles. Two that overlap are drawn as one only when that
/// costs no more pixels: the union of a corner of the screen and the opposite one is all of it.
class Damage {
public:
    explicit Damage(const Rect& screen) : _screen(screen) {}

    void add(const Rect& rect) {
        absorb(rect.intersection(_screen));
        if (_areas.size() <= kMostAreas) return;
        size_t first = 0, second = 1;
        float leastGrowth = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < _areas.size(); ++i) {
            for (size_t j = i + 1; j < _areas.size(); ++j) {
                if (const float growth = costOfMerging(_areas[i], _areas[j]); growth < leastGrowth)
                    std::tie(first, second, leastGrowth) = std::tuple(i, j, growth);
            }
        }
        const Rect merged = united(_areas[first], _areas[second]);
        _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(second));
        _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(first));
        absorb(merged);
    }

    std::vector<Rect> areas() && { return std::move(_areas); }

private:
    /// In pixels drawn, which overlapping areas draw twice.
    static float costOfMerging(const Rect& one, const Rect& other) {
        return area(united(one, other)) - area(one) - area(other);
    }

    void absorb(Rect rect) {
        if (rect.isEmpty()) return;
        for (auto area = _areas.begin(); area != _areas.end();) {
            if (costOfMerging(*area, rect) > 0) {
                ++area;
                continue;
            }
            rect = united(rect, *area);
            _areas.erase(area);
            area = _areas.begin();
        }
        _areas.push_back(rect);
    }

    Rect _screen;
    std::vector<Rect> _areas;
};

}  // namespace

void Renderer::begin(const Transform& toPixels, Size screen, Size pixels, Color clearColor) {
    _toPixels = toPixels;
    _clips = {{0, 0, screen.width, screen.height}};
    applyClip();
    _frame.screen = {0, 0, pixels.width, pixels.height};
    _frame.clearColor = clearColor;
    _frame.calls.clear();
    _frame.vertices.clear();
    _frame.indices.clear();
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             const Transform& transform, BlendMode blend) {
    if (indices.empty() || getClip().isEmpty()) return;
    SDL_Texture* uploaded = texture ? texture->upload(_renderer) : nullptr;
    if (texture && !uploaded) return;

    const Transform toPixels = _toPixels * transform;
    const size_t firstVertex = _frame.vertices.size();
    float left = std::numeric_limits<float>::infinity(), top = left, right = -left, bottom = -left;
    for (const Vertex& vertex : vertices) {
        Color color = premultiply(vertex.color);
        // Premultiplied colour that covers nothing adds light, and the batch need not break for it.
        if (blend == BlendMode::Add) color.a = 0;
        // SDL drops the whole call for a coordinate that rounding took past the edge.
        const Vec2 uv{std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(vertex.uv.y, 0.0f, 1.0f)};
        const Vec2 position = toPixels.apply(vertex.position);
        _frame.vertices.push_back({position, color, uv});
        left = std::min(left, position.x);
        top = std::min(top, position.y);
        right = std::max(right, position.x);
        bottom = std::max(bottom, position.y);
    }
    // A pixel beyond the box, for what rounding does at its edges.
    const Rect box{std::floor(left) - 1, std::floor(top) - 1, std::ceil(right) - std::floor(left) + 2,
                   std::ceil(bottom) - std::floor(top) + 2};
    const Rect bounds = box.intersection(_pixelClip);
    if (bounds.isEmpty()) {
        _frame.vertices.resize(firstVertex);
        return;
    }
    const size_t firstIndex = _frame.indices.size();
    _frame.indices.insert(_frame.indices.end(), indices.begin(), indices.end());
    _frame.calls.push_back({texture ? texture->_serial : 0, uploaded, _pixelClip, bounds, firstVertex,
                            vertices.size(), firstIndex, indices.size()});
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
    const auto nearest = [](float value) { return std::round(value); };
    const float left = nearest(pixels.x);
    const float top = nearest(pixels.y);
    _pixelClip = {left, top, std::max(1.0f, nearest(pixels.maxX()) - left),
                  std::max(1.0f, nearest(pixels.maxY()) - top)};
}

Vec2 Renderer::snapToPixel(Vec2 point) const {
    const Vec2 pixel = _toPixels.apply(point);
    return _toPixels.inverse().apply(Vec2{std::round(pixel.x), std::round(pixel.y)});
}

void Renderer::end(bool screenKeptLastFrame) {
    const std::vector<Rect> changed = screenKeptLastFrame ? changedSince() : std::vector<Rect>{_frame.screen};
    for (const Rect& area : changed) redraw(area);
    std::swap(_frame, _lastFrame);
}

bool Renderer::isSame(const Call& call, const Call& before) const {
    const auto same = [](const auto& now, size_t first, const auto& then, size_t firstBefore, size_t count) {
        return std::memcmp(now.data() + first, then.data() + firstBefore, count * sizeof(now[0])) == 0;
    };
    return call.texture == before.texture && call.clip == before.clip &&
           call.vertexCount == before.vertexCount && call.indexCount == before.indexCount &&
           same(_frame.indices, call.firstIndex, _lastFrame.indices, before.firstIndex, call.indexCount) &&
           same(_frame.vertices, call.firstVertex, _lastFrame.vertices, before.firstVertex, call.vertexCount);
}

std::vector<Rect> Renderer::changedSince() const {
    if (_lastFrame.screen != _frame.screen || _lastFrame.clearColor != _frame.clearColor)
        return {_frame.screen};
    // A pixel that no unmatched call covers, then or now, is covered by the same calls in the same
    // order, so it comes out the same.
    const std::vector<Call>& now = _frame.calls;
    const std::vector<Call>& then = _lastFrame.calls;
    Damage damage(_frame.screen);
    for (size_t i = 0, j = 0; i < now.size() || j < then.size();) {
        if (i < now.size() && j < then.size() && isSame(now[i], then[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest call that both frames share; without one, the call changed in place.
        size_t added = i < now.size() ? 1 : 0, removed = j < then.size() ? 1 : 0;
        bool found = false;
        for (size_t distance = 1; distance <= 2 * kLookahead && !found; ++distance) {
            for (size_t skipNow = 0; skipNow <= distance && !found; ++skipNow) {
                const size_t skipThen = distance - skipNow;
                found = skipNow <= kLookahead && skipThen <= kLookahead && i + skipNow < now.size() &&
                        j + skipThen < then.size() && isSame(now[i + skipNow], then[j + skipThen]);
                if (found) std::tie(added, removed) = std::pair(skipNow, skipThen);
            }
        }
        for (const size_t end = i + added; i < end; ++i) damage.add(now[i].bounds);
        for (const size_t end = j + removed; j < end; ++j) damage.add(then[j].bounds);
    }
    return std::move(damage).areas();
}

void Renderer::redraw(const Rect& area) {
    SDL_Rect clip = toSdl(area);
    SDL_RenderSetClipRect(_renderer, &clip);
    const Color ground = _frame.clearColor;
    SDL_SetRenderDrawColor(_renderer, ground.r, ground.g, ground.b, SDL_ALPHA_OPAQUE);
    // A clear takes the whole screen, whatever the clip.
    if (area == _frame.screen) {
        SDL_RenderClear(_renderer);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, &clip);
    }
    SDL_SetRenderDrawBlendMode(_renderer, premultipliedBlendMode());

    Rect lastClip = area;
    for (const Call& call : _frame.calls) {
        if (call.bounds.intersection(area).isEmpty()) continue;
        if (const Rect visible = call.clip.intersection(area); visible != lastClip) {
            lastClip = visible;
            clip = toSdl(visible);
            SDL_RenderSetClipRect(_renderer, &clip);
        }
        SDL_RenderGeometry(_renderer, call.uploaded,
                           reinterpret_cast<const SDL_Vertex*>(_frame.vertices.data() + call.firstVertex),
                           static_cast<int>(call.vertexCount), _frame.indices.data() + call.firstIndex,
                           static_cast<int>(call.indexCount));
    }
}

}  // namespace engine
