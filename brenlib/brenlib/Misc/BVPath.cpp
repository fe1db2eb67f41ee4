#include "brenlib/Misc/BVPath.h"

std::string BVPath::lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BVPath::removeLastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string BVPath::join(const std::string& first, const std::string& second) {
    return first + (first.ends_with('/') ? "" : "/") + second.substr(second.starts_with('/') ? 1 : 0);
}

std::string BVPath::fileNameWithoutExtension(const std::string& path) {
    const std::string name = lastComponent(path);
    return name.substr(0, name.rfind('.'));
}
