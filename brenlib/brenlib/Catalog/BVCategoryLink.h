#pragma once

#include <string>

#include "engine/Ref.h"

class BVCategory;

/// What the two kinds of link records share. The records that a link points to are borrowed
/// from the database, which sets them when it merges the link; they are null until then.
class BVCategoryLink : public engine::Ref {
public:
    virtual const std::string& getId() const { return _id; }
    virtual void setId(std::string id) { _id = std::move(id); }
    virtual BVCategory* getCategory() const { return _category; }
    virtual void setCategory(BVCategory* category) { _category = category; }
    virtual const std::string& getCategoryId() const { return _categoryId; }
    virtual void setCategoryId(std::string categoryId) { _categoryId = std::move(categoryId); }
    virtual int getOrder() const { return _order; }
    virtual void setOrder(int order) { _order = order; }
    virtual bool getIsDeleted() const { return _deleted; }
    virtual void setIsDeleted(bool deleted) { _deleted = deleted; }

private:
    std::string _id;
    BVCategory* _category = nullptr;
    std::string _categoryId;
    int _order = 0;
    bool _deleted = false;
};
