/*
 * Prefixes paths with folders the build fixes; an empty path leaves a trailing slash.
 */
#include "support/Paths.h"

namespace support {

std::string sourcePath(const std::string& relative) {
    return ZEMBRAK_SOURCE_DIR "/" + relative;
}

std::string buildPath(const std::string& relative) {
    return ZEMBRAK_BUILD_DIR "/" + relative;
}

}  // namespace support
