/*
 * Extends the shared link record with its kit, held both as an id, which parsing fills in, and as
 * a borrowed pointer.
 */
#pragma once

#include "brenlib/Catalog/BVCategoryLink.h"

class BVKit;

/// Puts a kit into a category.
class BVKitCategory : public BVCategoryLink {
public:
    virtual BVKit* getKit() const { return _kit; }
    virtual void setKit(BVKit* kit) { _kit = kit; }
    virtual const std::string& getKitId() const { return _kitId; }
    virtual void setKitId(std::string kitId) { _kitId = std::move(kitId); }

private:
    BVKit* _kit = nullptr;
    std::string _kitId;
};
