/*
 * Splits, joins and checks paths purely as strings, with "/" as the separator.
 */
#include "brenlib/Misc/BVPath.h"

#include <algorithm>

std::string BVPath::lastComponent(const std::string& path) {
    // A trailing slash leaves nothing behind it: "a/b/" gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BVPath::removeLastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string BVPath::join(const std::string& first, const std::string& second) {
    // At most one slash is dropped: "a/" and "/b" give "a/b".
    return first + (first.ends_with('/') ? "" : "/") + second.substr(second.starts_with('/') ? 1 : 0);
}

std::string BVPath::fileNameWithoutExtension(const std::string& path) {
    const std::string name = lastComponent(path);
    // Only the last extension goes, so "a.tar.gz" becomes "a.tar"; without a dot the whole name
    // stays.
    return name.substr(0, name.rfind('.'));
}

std::string_view BVPath::whyNoSegment(std::string_view name, std::string_view suffix) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and count
    // as control characters.
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder, not an entry of it";
    if (name.find_first_of("/\\") != name.npos) return "it holds a slash";
    if (std::ranges::any_of(name, isControl)) return "it holds a control character";
    // With the suffix ".txt", 251 bytes still fit and 252 do not.
    if (name.size() + suffix.size() > kMaxNameBytes) return "it is too long for a file name";
    return {};
}
