#pragma once

#include "brenlib/Catalog/BVCategoryLink.h"

/// Puts a category into a group, which is itself a category.
class BVGroupCategory : public BVCategoryLink {
public:
    virtual BVCategory* getGroup() const { return _group; }
    virtual void setGroup(BVCategory* group) { _group = group; }
    virtual const std::string& getGroupId() const { return _groupId; }
    virtual void setGroupId(std::string groupId) { _groupId = std::move(groupId); }

private:
    BVCategory* _group = nullptr;
    std::string _groupId;
};
