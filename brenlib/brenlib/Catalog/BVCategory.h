#pragma once

#include <string>

#include "engine/Ref.h"

/// A shelf of kits, a group of such shelves, or a pointer to something else.
class BVCategory : public engine::Ref {
public:
    /// The numbers are the catalog's. The library treats the three layouts alike.
    enum class Type {
        Unset = 0,
        Plain = 1,
        Layout2 = 2,
        Layout3 = 3,
        Layout100 = 100,
        KitReference = 101,
        CategoryReference = 102,
        UrlReference = 103,
    };

    virtual const std::string& getId() const { return _id; }
    virtual void setId(std::string id) { _id = std::move(id); }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }
    virtual const std::string& getURLThumb() const { return _urlThumb; }
    virtual void setURLThumb(std::string urlThumb) { _urlThumb = std::move(urlThumb); }
    virtual const std::string& getURLBackground() const { return _urlBackground; }
    virtual void setURLBackground(std::string urlBackground) { _urlBackground = std::move(urlBackground); }
    virtual Type getType() const { return _type; }
    virtual void setType(Type type) { _type = type; }
    virtual int getOrder() const { return _order; }
    virtual void setOrder(int order) { _order = order; }
    virtual bool getShowInFeed() const { return _showInFeed; }
    virtual void setShowInFeed(bool showInFeed) { _showInFeed = showInFeed; }
    virtual bool getIsDeleted() const { return _deleted; }
    virtual void setIsDeleted(bool deleted) { _deleted = deleted; }

    /// The kit id, category id or address that a reference points to.
    virtual const std::string& getReferencedId() const { return _referencedId; }
    virtual void setReferencedId(std::string referencedId) { _referencedId = std::move(referencedId); }

    /// Whether the members are listed lowest order first.
    virtual bool getIsAcendingOrder() const { return _ascending; }
    virtual void setIsAcendingOrder(bool ascending) { _ascending = ascending; }

private:
    std::string _id;
    std::string _name;
    std::string _urlThumb;
    std::string _urlBackground;
    std::string _referencedId;
    Type _type = Type::Unset;
    int _order = 0;
    bool _showInFeed = false;
    bool _ascending = false;
    bool _deleted = false;
};
