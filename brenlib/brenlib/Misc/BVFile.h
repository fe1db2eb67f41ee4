#pragma once

#include <string>

/// Whole files. A relative path names an asset. Every write replaces its file whole or not at all.
/// Any thread.
class BVFile {
public:
    /// The path of `fileName` in the writable folder.
    static std::string getWritablePath(const std::string& fileName);

    static bool exists(const std::string& path);
    /// Whether both name one file, also when spelt differently or linked twice; false when either is missing.
    static bool isSameFile(const std::string& first, const std::string& second);
    static bool remove(const std::string& path);

    /// Empty when the file cannot be read.
    static std::string readString(const std::string& path);
    static bool writeString(const std::string& content, const std::string& path);

    /// Creates the destination's folder. On failure the destination stays as it was. A file on disk is
    /// streamed, never held whole, so a long one takes its time: not on the engine thread.
    static bool copy(const std::string& source, const std::string& destination);
    /// Renames the file when both lie on one file system, and else removes the source only once its copy
    /// is safe.
    static bool move(const std::string& source, const std::string& destination);
};
