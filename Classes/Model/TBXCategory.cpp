/*
 * Creates categories and turns their colour text into an engine colour on request.
 */
#include "Model/TBXCategory.h"

#include "brenlib/Misc/BVColor.h"

namespace tbx {

Category* Category::create() {
    return engine::create<Category>();
}

engine::Color Category::getCocosColor() const {
    return BVColor::parse3BFromStrHex(_color);
}

}  // namespace tbx
