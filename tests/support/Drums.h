#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Components/Drums/TBXDrumIds.h"
#include "ui/Component.h"
#include "ui/Image.h"
#include "ui/Loader.h"
#include "ui/Object.h"
#include "ui/Text.h"

namespace support {

/// Where on the screen a finger plays that drum of a shipped skin. Mostly its middle, but the middle of the
/// ride is its bell, and that of the rim shot is the snare's head.
inline engine::Vec2 pointOnDrum(const ui::Object* drum) {
    const float down = drum->getName() == "rimshot" ? 0.98f : drum->getName() == "ride" ? 0.85f : 0.5f;
    return drum->localToGlobal({drum->getWidth() / 2, drum->getHeight() * down});
}

/// How an object's box lies on the screen, less where: the images of its two sides.
struct Sides {
    engine::Vec2 across, down;
};

inline Sides sidesOnScreen(const ui::Object& object) {
    const engine::Vec2 origin = object.localToGlobal({0, 0});
    return {object.localToGlobal({object.getWidth(), 0}) - origin,
            object.localToGlobal({0, object.getHeight()}) - origin};
}

/// How far `drawn` is out of the proportions of `art`, the same box as it lies where nothing stretches it:
/// the ratio of the most to the least that the one is stretched into the other, whatever the direction,
/// less 1.
inline float distortionOf(const Sides& art, const Sides& drawn) {
    // M maps art to drawn: M = D A⁻¹. Its singular values are the most and the least stretch.
    const float det = art.across.x * art.down.y - art.down.x * art.across.y;
    if (!(std::abs(det) > 1e-6f)) return 0;
    const float a = (drawn.across.x * art.down.y - drawn.down.x * art.across.y) / det,
                b = (drawn.across.y * art.down.y - drawn.down.y * art.across.y) / det,
                c = (drawn.down.x * art.across.x - drawn.across.x * art.down.x) / det,
                d = (drawn.down.y * art.across.x - drawn.across.y * art.down.x) / det;
    const float sum = a * a + b * b + c * c + d * d, area = std::abs(a * d - b * c);
    const float spread = std::sqrt(std::max(sum * sum / 4 - area * area, 0.0f));
    const float most = std::sqrt(sum / 2 + spread), least = std::sqrt(std::max(sum / 2 - spread, 0.0f));
    return least > 0 ? most / least - 1 : INFINITY;
}

/// Every picture and text of a drum, with how it lies on the screen now, in a stable order.
inline std::vector<std::pair<const ui::Object*, Sides>> drawingsOf(const ui::Object& drum) {
    std::vector<std::pair<const ui::Object*, Sides>> found;
    const auto visit = [&](const auto& self, const ui::Object& object) -> void {
        const bool draws = dynamic_cast<const ui::Image*>(&object) || dynamic_cast<const ui::Text*>(&object);
        if (draws && object.getWidth() > 0 && object.getHeight() > 0)
            found.emplace_back(&object, sidesOnScreen(object));
        if (const auto* container = dynamic_cast<const ui::Component*>(&object)) {
            for (const ui::Object* child : container->getChildren()) self(self, *child);
        }
    };
    visit(visit, drum);
    return found;
}

/// The drawings of the drums in `kit`, a loader with a skin, that the screen draws further out of the
/// proportions of their art than `most`: "tom1.art 0.25". Their art is what the skin lays out at its own
/// size.
inline std::vector<std::string> misshapenDrawingsIn(ui::Loader& kit, float most) {
    const ui::Fit fit = kit.getFit();
    kit.setFit(ui::Fit::None);
    struct Drawing {
        const char* drum;
        const ui::Object* object;
        Sides asDesigned;
    };
    std::vector<Drawing> art;
    for (const char* name : tbx::kDrumNames) {
        const ui::Object* drum = kit.getChild(name);
        if (!drum) continue;
        for (const auto& [object, sides] : drawingsOf(*drum)) art.push_back({name, object, sides});
    }
    kit.setFit(fit);

    std::vector<std::string> misshapen;
    for (const auto& [drum, object, asDesigned] : art) {
        const float distortion = distortionOf(asDesigned, sidesOnScreen(*object));
        if (distortion > most)
            misshapen.push_back(std::string(drum) + '.' + object->getName() + ' ' +
                                std::to_string(distortion));
    }
    return misshapen;
}

}  // namespace support
