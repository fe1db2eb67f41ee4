#pragma once

#include <string>

/// Zip packages of content. The files of a package mark it as being on the device, so they must
/// never arrive in part.
class BVPackage {
public:
    /// Adds the archive's files to `folder`, replacing those of the same name and keeping the
    /// others. On failure the folder holds the files that it held before.
    static bool install(const std::string& archivePath, const std::string& folder);
};
