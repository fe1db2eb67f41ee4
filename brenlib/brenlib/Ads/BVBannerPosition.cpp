/*
 * Converts banner positions to and from the two-word names shared by the configuration and the
 * Java side. Parsing compares the text with the getName() result of the named positions, so both
 * directions use the same words.
 */
#include "brenlib/Ads/BVBannerPosition.h"

#include "brenlib/Misc/BVJson.h"

namespace {

const char* wordFor(BVBannerPosition::Vertical vertical) {
    switch (vertical) {
        case BVBannerPosition::Vertical::Top: return "top";
        case BVBannerPosition::Vertical::Bottom: return "bottom";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

const char* wordFor(BVBannerPosition::Horizontal horizontal) {
    switch (horizontal) {
        case BVBannerPosition::Horizontal::Left: return "left";
        case BVBannerPosition::Horizontal::Center: return "center";
        case BVBannerPosition::Horizontal::Right: return "right";
    }
    return "unknown";
}

}  // namespace

// The constructor takes the horizontal part first, while the name puts the vertical part first:
// this one is "top left".
const BVBannerPosition BVBannerPosition::TopLeft(Horizontal::Left, Vertical::Top);
const BVBannerPosition BVBannerPosition::TopCenter(Horizontal::Center, Vertical::Top);
const BVBannerPosition BVBannerPosition::TopRight(Horizontal::Right, Vertical::Top);
const BVBannerPosition BVBannerPosition::BottomLeft(Horizontal::Left, Vertical::Bottom);
const BVBannerPosition BVBannerPosition::BottomCenter(Horizontal::Center, Vertical::Bottom);
const BVBannerPosition BVBannerPosition::BottomRight(Horizontal::Right, Vertical::Bottom);

BVBannerPosition::BVBannerPosition(const rapidjson::Value& config) {
    const std::string name = BVJson::getString(config, "bannerPosition");
    for (const auto& position : {TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight}) {
        // The match is exact, including case and the single space. Without one, the member
        // defaults stay, which give "bottom center".
        if (position.getName() == name) *this = position;
    }
}

std::string BVBannerPosition::getName() const {
    return std::string(wordFor(vertical)) + " " + wordFor(horizontal);
}
