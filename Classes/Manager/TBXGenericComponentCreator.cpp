/*
 * Brings UI packages into the toolkit from a folder that can be switched, after copying them from
 * the assets or downloading them as a zip. `_packageStates` links the steps: no entry means that a
 * package was neither imported nor loaded, false that it is not loaded now, and true that it is.
 * Extensions have to be registered before a package loads, because `loadPackage` attaches them by
 * component address. A download only fills the folder; loading the package afterwards is a
 * separate call.
 */
#include "Manager/TBXGenericComponentCreator.h"

#include <algorithm>

#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "brenlib/Fairy/BVFairyComponent.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Network/BVDownloader.h"
#include "ui/Package.h"

namespace tbx {
namespace {

constexpr const char* kTag = "GenericComponentCreator";
constexpr const char* kCrashTag = "Zeridiro";
constexpr float kPercent = 100;

}  // namespace

GenericComponentCreator::GenericComponentCreator() : _downloader(BVDownloader::shared()) {
    changePackageFolder("generic/", false);
}

// File names are appended to the path directly, so `folder` must end with a slash. Packages that
// are already loaded stay as they are.
void GenericComponentCreator::changePackageFolder(const std::string& folder, bool asIs) {
    _packagePath = asIs ? folder : BVFile::getWritablePath(folder);
}

// Also reloads a loaded package. The new add comes first, so a failure leaves the earlier load and
// its state in place; on success the toolkit's count goes from 1 to 2 and back to 1.
bool GenericComponentCreator::loadPackage(const std::string& name) {
    if (std::string error; !ui::Package::add(_packagePath + name, &error)) {
        BVDebug::log(kTag, error);
        return false;
    }
    // The toolkit counts every add, while one `removePackage` must do.
    if (isPackageLoaded(name)) ui::Package::remove(name);
    for (const auto& [component, factory] : _extensions)
        ui::Package::setExtension(getComponentURL(name, component), factory);
    _packageStates[name] = true;
    return true;
}

bool GenericComponentCreator::importPackage(const std::string& name, int atlasCount) {
    // The files are copied only for a name without an entry. After `removePackage` the entry is
    // false, so the package loads again without another copy.
    if (!_packageStates.contains(name)) {
        if (_extensions.empty()) {
            BVDebug::log(kTag, "No extensions were registered");
            return false;
        }
        copyFromAssets(name, atlasCount);
        _packageStates[name] = false;
    }
    return isPackageLoaded(name) || loadPackage(name);
}

// Name "rock" with two atlases gives "rock.fui", "rock_atlas0.png" and "rock_atlas1.png"; a count
// of 0 still tries the first atlas. Files already in the folder are kept, and a missing asset is
// passed over without a message.
void GenericComponentCreator::copyFromAssets(const std::string& name, int atlasCount) {
    std::vector<std::string> importFiles{name + ".fui"};
    for (int i = 0; i < std::max(atlasCount, 1); ++i)
        importFiles.push_back(name + "_atlas" + std::to_string(i) + ".png");
    for (const std::string& file : importFiles) {
        const std::string asset = "initial/" + file;
        if (!BVFile::exists(_packagePath + file) && BVFile::exists(asset))
            BVFile::copy(asset, _packagePath + file);
    }
}

void GenericComponentCreator::removePackage(const std::string& name) {
    if (isPackageLoaded(name)) ui::Package::remove(name);
    _packageStates[name] = false;
}

bool GenericComponentCreator::isPackageLoaded(const std::string& name) const {
    const auto state = _packageStates.find(name);
    return state != _packageStates.end() && state->second;
}

std::string GenericComponentCreator::getComponentURL(const std::string& package,
                                                     const std::string& component) const {
    return ui::Package::makeAddress(package, component);
}

BVFairyComponent* GenericComponentCreator::createDynamicComponent(const std::string& package,
                                                                  const std::string& component) const {
    if (isPackageLoaded(package)) return ui::Package::create<BVFairyComponent>(package, component);
    BVDebug::log(kTag, "Component is not loaded!");
    return nullptr;
}

GenericComponentCreator& GenericComponentCreator::setDownloadFinishedListener(
    std::function<void(bool)> listener) {
    _downloadFinishedListener = std::move(listener);
    return *this;
}

GenericComponentCreator& GenericComponentCreator::setDownloadProgressListener(
    std::function<void(float)> listener) {
    _downloadProgressListener = std::move(listener);
    return *this;
}

// The target folder is the one set at the time of the call. The callbacks use this object when
// they run, so it must stay at the same address until then.
void GenericComponentCreator::downloadPackage(const std::string& url) {
    _downloader->downloadZipFolder(
        url, _packagePath,
        [this](const std::string&) {
            BVCrashAnalytics::shared()->log(kCrashTag, "Download/Unzip package success");
            finishDownload(true);
        },
        [this](int code, const std::string& message) {
            BVCrashAnalytics::shared()->log(kCrashTag, "Download/Unzip(SKIN) Error code: " +
                                                           std::to_string(code) + ". message: " + message);
            finishDownload(false);
        },
        [this](float fraction) {
            // The downloader reports a fraction, so 0.25 reaches the listener as 25.
            if (_downloadProgressListener) _downloadProgressListener(fraction * kPercent);
        });
}

void GenericComponentCreator::finishDownload(bool ok) {
    if (!_downloadFinishedListener) return;
    // Cleared before the call, so that the listener can start another download with listeners of its own.
    _downloadProgressListener = nullptr;
    // The temporary that `std::exchange` returns keeps the listener alive while it runs, even if
    // it sets a new one.
    std::exchange(_downloadFinishedListener, nullptr)(ok);
}

}  // namespace tbx
