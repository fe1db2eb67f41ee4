#pragma once

#include <functional>
#include <string>

/// Files that belong together, as those of a zip package do. They mark content as being on the device,
/// so they must never arrive in part.
class BVPackage {
public:
    /// Adds the archive's files to `folder`, replacing those of the same name and keeping the
    /// others. On failure the folder holds the files that it held before.
    static bool install(const std::string& archivePath, const std::string& folder);
    /// The same with the files that `write` puts into the empty folder that it is given.
    static bool installFiles(const std::function<bool(const std::string& staging)>& write,
                             const std::string& folder);

    /// Completes the installations that a kill or a power cut has broken off. At the start, before the
    /// temporary folder is emptied.
    static void finishInterrupted();
};
