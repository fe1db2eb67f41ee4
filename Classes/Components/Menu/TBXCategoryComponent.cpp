/*
 * Binds a category to its card: the pointer is kept, then the name, colour and new mark go to the
 * children named in the params.
 */
#include "Components/Menu/TBXCategoryComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {

void CategoryComponent::initComponents(Category* category) {
    _category = category;
    // checkCategory reads the category unchecked, so null stops here and the card keeps its look.
    if (category) checkCategory(category);
}

void CategoryComponent::checkCategory(Category* category) {
    const auto& params = getParams<CategoryComponentParams>();
    showText(*this, params.nameText, BVString::uppercased(category->getName()));
    if (ui::Object* image = getChild(params.colourImage)) image->setColor(category->getCocosColor());
    setPage(params.newController, category->isNew());
}

}  // namespace tbx
