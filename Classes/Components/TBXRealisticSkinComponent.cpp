#include "Components/TBXRealisticSkinComponent.h"

#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Network/DownloadManager.h"
#include "engine/FileUtils.h"

namespace tbx {
namespace {

/// A picture is named after its folder, since the catalog calls them all alike: ".../kit42/thumb.png"
/// becomes "images/kit42.png". Empty when that would not be a file in "images/".
std::string cachePathFor(const std::string& address) {
    const std::string name = BVPath::lastComponent(BVPath::removeLastComponent(address)) +
                             engine::FileUtils::getFileExtension(address);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return {};
    return BVDirectory::getWritablePath("images/" + name);
}

}  // namespace

RealisticSkinComponent::~RealisticSkinComponent() {
    dropPendingDownload();
}

void RealisticSkinComponent::onPropertyChanged(ui::Property property) {
    // Lists reuse their cards: a late picture must not land on the next item's.
    if (property == ui::Property::Source) dropPendingDownload();
    Loader::onPropertyChanged(property);
}

void RealisticSkinComponent::loadExternal() {
    const std::string address = getSource();
    if (!address.starts_with("http")) return Loader::loadExternal();

    const std::string path = cachePathFor(address);
    if (path.empty()) return showFailure();
    BVFile::exists(path) ? showCached(path) : download(address, path);
}

void RealisticSkinComponent::showCached(const std::string& path) {
    setSource(path);
    // Or one bad answer would stand in for the picture for good.
    if (hasFailed()) BVFile::remove(path);
}

void RealisticSkinComponent::download(const std::string& address, const std::string& path) {
    dropPendingDownload();
    _pendingDownload = DownloadManager::shared()->downloadFile(
        address, path,
        [this](const std::string& file) {
            _pendingDownload.clear();
            showCached(file);
        },
        [this](int, const std::string&) {
            _pendingDownload.clear();
            showFailure();
        });
}

void RealisticSkinComponent::dropPendingDownload() {
    if (!_pendingDownload.empty())
        DownloadManager::shared()->cancelDownload(std::exchange(_pendingDownload, {}));
}

}  // namespace tbx
