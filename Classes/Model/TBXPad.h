#pragma once

#include <string>

#include "engine/Ref.h"

namespace tbx {

/// One pad of a kit and the sample that it plays.
class Pad : public engine::Ref {
public:
    enum class Color { Green, Orange, Pink, Blue, None };

    static Pad* create();

    /// The key by which the pad is played, such as "pad1".
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// The drum, such as "hhclose".
    const std::string& getType() const { return _type; }
    void setType(std::string type) { _type = std::move(type); }
    /// The choke group; -1 for none.
    int getGroup() const { return _group; }
    void setGroup(int group) { _group = group; }
    const std::string& getFilePath() const { return _filePath; }
    void setFilePath(std::string filePath) { _filePath = std::move(filePath); }

    const std::string& getColorName() const { return _colorName; }
    void setColorName(std::string colorName) { _colorName = std::move(colorName); }
    Color getColorIndex() const { return _colorIndex; }
    void setColorIndex(Color colorIndex) { _colorIndex = colorIndex; }
    /// Ignores a number that is no `Color`.
    void setColorIndex(int index);

private:
    std::string _name;
    std::string _colorName;
    std::string _type;
    int _group = 0;
    Color _colorIndex = Color::None;
    std::string _filePath;
};

}  // namespace tbx
