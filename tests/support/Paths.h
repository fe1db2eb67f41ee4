#pragma once

#include <string>

namespace support {

/// `relative` inside the repository, and inside the build folder.
std::string sourcePath(const std::string& relative);
std::string buildPath(const std::string& relative);

}  // namespace support
