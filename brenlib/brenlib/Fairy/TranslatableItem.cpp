/*
 * Looks up a text and upper-cases it after its arguments are filled in, so "Hi {0}" with "Ann"
 * becomes "HI ANN".
 */
#include "brenlib/Fairy/TranslatableItem.h"

#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Misc/BVString.h"

std::string TranslatableItem::localizedText() const {
    const std::string text = BVLocalization::get(key, arguments);
    return uppercase ? BVString::uppercased(text) : text;
}
