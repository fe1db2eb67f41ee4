#pragma once

#include <string>
#include <vector>

/// Folders, and the app's two special places: the writable folder, and "temp" inside it, which is
/// emptied at every start. Any thread.
class BVDirectory {
public:
    static std::string getTemp();
    static std::string getTemp(const std::string& name);

    /// Ends with "/".
    static std::string getWritablePath();
    static std::string getWritablePath(const std::string& relativePath, bool createParent = false);

    /// Creates missing parents too.
    static bool create(const std::string& path);
    static bool exists(const std::string& path);
    /// Removes the folder with everything in it.
    static bool remove(const std::string& path);

    /// The bare names of the files and folders in a folder on disk, in no particular order.
    static std::vector<std::string> getFileNames(const std::string& path);

    /// Copies those files with one of `extensions` (such as ".ogg") that `destination` lacks.
    static void copyFromTo(const std::string& source, const std::string& destination,
                           const std::vector<std::string>& extensions);

    /// Whether `path` is the full path of something in the app package.
    static bool isAssetsFolder(const std::string& path);
    static std::string getFullPathForFileName(const std::string& fileName);
};
