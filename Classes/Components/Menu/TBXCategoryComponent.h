#pragma once

#include <string>

#include "Model/TBXCategory.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct CategoryComponentParams : BVFairyComponentParams {
    std::string nameText;
    std::string colourImage;
    std::string newController;
};

/// The card of a category of tracks, in the category's colour.
class CategoryComponent : public BVFairyComponent {
public:
    void initComponents(Category* category);
    void checkCategory(Category* category);

private:
    engine::RefPtr<Category> _category;
};

}  // namespace tbx
