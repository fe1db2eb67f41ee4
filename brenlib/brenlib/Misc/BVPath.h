#pragma once

#include <string>
#include <string_view>

/// Operations on the text of a path; none looks at the disk or resolves "." and "..".
class BVPath {
public:
    /// What follows the last "/"; the whole path when there is none.
    static std::string lastComponent(const std::string& path);
    /// What precedes the last "/"; empty when there is none.
    static std::string removeLastComponent(const std::string& path);
    /// Puts one "/" between the two, also after an empty `first`.
    static std::string join(const std::string& first, const std::string& second);
    static std::string fileNameWithoutExtension(const std::string& path);

    /// The longest name of one entry that a file system takes, in bytes.
    static constexpr size_t kMaxNameBytes = 255;

    /// Why `name`, with `suffix` after it, cannot be one entry of a folder by itself; empty when it can.
    /// It can when it is not empty, "." or "..", holds no "/", "\\", NUL or other control character, and
    /// fits the file system together with the suffix. Ids and names from outside that become folders or
    /// files are held to this, so that no two of them name one entry and none lies inside another.
    static std::string_view whyNoSegment(std::string_view name, std::string_view suffix = {});
    static bool isPlainSegment(std::string_view name, std::string_view suffix = {}) {
        return whyNoSegment(name, suffix).empty();
    }

    /// Whether `name`, put behind a folder, names something in it: it has no ".." component and no NUL.
    static bool staysInside(std::string_view name) {
        return name.find('\0') == name.npos && name != ".." && !name.starts_with("../") &&
               !name.ends_with("/..") && name.find("/../") == name.npos;
    }
};
