#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace tbx {

/// A category of play-along tracks.
class Category : public engine::Ref {
public:
    static Category* create();

    const std::string& getId() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int getOrder() const { return _order; }
    void setOrder(int order) { _order = order; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew) { _isNew = isNew; }

    /// Hexadecimal text, such as "#ff8000".
    const std::string& getColor() const { return _color; }
    void setColor(std::string color) { _color = std::move(color); }
    /// The same as an engine colour; black when the text is none.
    engine::Color getCocosColor() const;

private:
    std::string _id;
    std::string _name;
    std::string _color;
    int _order = 0;
    bool _isNew = false;
};

}  // namespace tbx
