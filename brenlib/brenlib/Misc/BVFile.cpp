#include "brenlib/Misc/BVFile.h"

#include <filesystem>

#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVPath.h"
#include "engine/FileUtils.h"

using engine::FileUtils;

namespace {

/// Also when the two paths are spelt differently.
bool areSameFile(const std::string& first, const std::string& second) {
    std::error_code eitherIsMissing;
    return first == second || std::filesystem::equivalent(first, second, eitherIsMissing);
}

}  // namespace

std::string BVFile::getWritablePath(const std::string& fileName) {
    return BVDirectory::getWritablePath(fileName);
}

bool BVFile::exists(const std::string& path) {
    return FileUtils::shared().isFileExist(path);
}

bool BVFile::remove(const std::string& path) {
    return FileUtils::shared().removeFile(path);
}

std::string BVFile::readString(const std::string& path) {
    return FileUtils::shared().getStringFromFile(path);
}

bool BVFile::writeString(const std::string& content, const std::string& path) {
    return FileUtils::shared().writeStringToFile(content, path);
}

bool BVFile::copy(const std::string& source, const std::string& destination) {
    const std::optional<engine::Data> data = FileUtils::shared().readFile(source);
    return data && BVDirectory::create(BVPath::removeLastComponent(destination)) &&
           FileUtils::shared().writeDataToFile(*data, destination);
}

bool BVFile::move(const std::string& source, const std::string& destination) {
    if (areSameFile(source, destination)) return exists(source);
    return copy(source, destination) && remove(source);
}
