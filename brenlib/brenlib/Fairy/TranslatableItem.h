#pragma once

#include <string>
#include <vector>

/// Binds a localised text to a child of a scene's view or of a component.
struct TranslatableItem {
    std::string path;
    std::string key;
    bool uppercase = false;
    /// Fill the text's "{0}", "{1}" and so on.
    std::vector<std::string> arguments;
    /// Put in front of the text by scenes; components ignore it.
    std::string prefix;

    /// In the current language, without the prefix.
    std::string localizedText() const;
};
