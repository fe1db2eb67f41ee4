#pragma once

#include <string>

#include "ui/Loader.h"

namespace tbx {

// What the catalog's cards and sections fill in. A child that the description lacks is skipped.

inline void showText(const ui::Component& parent, const std::string& path, const std::string& text) {
    if (ui::Object* field = parent.getChild(path)) field->setText(text);
}

/// "(3)" in the text at `path`; with none, the section's page "empty".
inline void showCount(ui::Component& section, const std::string& path, size_t count) {
    showText(section, path, "(" + std::to_string(count) + ")");
    section.setPage("empty", count == 0);
}

/// `address` is a file or a web address; an empty one clears the loader.
inline void showPicture(const ui::Component& parent, const std::string& path, const std::string& address) {
    if (auto* loader = parent.getChild<ui::Loader>(path)) loader->setSource(address);
}

}  // namespace tbx
