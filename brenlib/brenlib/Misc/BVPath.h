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

    /// Whether `name`, put behind a folder, names something in it: it has no ".." component and no NUL.
    static bool staysInside(std::string_view name) {
        return name.find('\0') == name.npos && name != ".." && !name.starts_with("../") &&
               !name.ends_with("/..") && name.find("/../") == name.npos;
    }
};
