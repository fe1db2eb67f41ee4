#pragma once

#include <cstdint>
#include <string>

#include "brenlib/Catalog/BVCategory.h"
#include "brenlib/Catalog/BVGroupCategory.h"
#include "brenlib/Catalog/BVKit.h"
#include "brenlib/Catalog/BVKitCategory.h"

/// A catalog document, as fetched or as stored: its records by id, and its version.
class BVFetchResponse : public engine::Ref {
public:
    virtual bool init() { return true; }

    engine::Map<std::string, BVKit> kits;
    engine::Map<std::string, BVCategory> categories;
    engine::Map<std::string, BVKitCategory> kitCategories;
    engine::Map<std::string, BVGroupCategory> groupCategories;
    int64_t timestamp = 0;
};
