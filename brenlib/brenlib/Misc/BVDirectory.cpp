/*
 * Builds paths below the writable folder and works on whole folders. Most calls go straight to the
 * engine's file utilities, while `getFileNames` walks the disk with the standard library.
 * `copyFromTo` combines both folder and file helpers to fill a destination without replacing what
 * it already holds.
 */
#include "brenlib/Misc/BVDirectory.h"

#include <algorithm>
#include <filesystem>

#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "engine/FileUtils.h"

using engine::FileUtils;

std::string BVDirectory::getTemp() {
    return getWritablePath("temp");
}

std::string BVDirectory::getTemp(const std::string& name) {
    return BVPath::join(getTemp(), name);
}

std::string BVDirectory::getWritablePath() {
    return FileUtils::shared().getWritablePath();
}

std::string BVDirectory::getWritablePath(const std::string& relativePath, bool createParent) {
    std::string path = BVPath::join(getWritablePath(), relativePath);
    // Creates the folder around the path, not the path itself: for "a/b.txt" that is "a". The path
    // is returned whether or not this succeeds.
    if (createParent) create(BVPath::removeLastComponent(path));
    return path;
}

bool BVDirectory::create(const std::string& path) {
    return FileUtils::shared().createDirectory(path);
}

bool BVDirectory::exists(const std::string& path) {
    return FileUtils::shared().isDirectoryExist(path);
}

bool BVDirectory::remove(const std::string& path) {
    return FileUtils::shared().removeDirectory(path);
}

std::vector<std::string> BVDirectory::getFileNames(const std::string& path) {
    using Entries = std::filesystem::directory_iterator;
    std::vector<std::string> names;
    std::error_code error;
    // The error code takes the place of exceptions: a missing folder gives an empty list, and an
    // error on the way ends the list early.
    for (Entries entry(path, error); !error && entry != Entries(); entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    return names;
}

void BVDirectory::copyFromTo(const std::string& source, const std::string& destination,
                             const std::vector<std::string>& extensions) {
    // Listed before the destination is created, so a new folder inside the source is not among the
    // entries.
    const std::vector<std::string> entries = FileUtils::shared().listFiles(source);
    create(destination);
    for (const std::string& entry : entries) {
        // With no extensions given nothing is copied, though the destination is still created.
        if (std::ranges::find(extensions, FileUtils::getFileExtension(entry)) == extensions.end()) continue;
        const std::string copy = BVPath::join(destination, BVPath::lastComponent(entry));
        // An existing copy stays even if the source has changed. If two entries share a name, the
        // first one copied wins.
        if (!BVFile::exists(copy)) BVFile::copy(entry, copy);
    }
}

bool BVDirectory::isAssetsFolder(const std::string& path) {
    // Compares the whole first part: "assets/a.png" matches, "assets2/a.png" does not.
    return BVString::split(path, '/').front() == "assets";
}

std::string BVDirectory::getFullPathForFileName(const std::string& fileName) {
    return FileUtils::shared().fullPathForFilename(fileName);
}
