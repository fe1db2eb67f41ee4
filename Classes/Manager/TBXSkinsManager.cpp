/*
 * Switches the drum skin by loading its UI package, and drops the old package only once the new
 * one is in. `changeSkin` first tries the files on the device and otherwise downloads them, after
 * which the same `loadFromDevice` and `select` finish the job. `_creator` does all the loading,
 * while the loaders in `_downloads` only fetch files. Callbacks of unfinished changes are guarded
 * by `_pendingChanges`, so revoking it cuts them off together.
 */
#include "Manager/TBXSkinsManager.h"

#include "Components/Drums/TBXDrumsComponent.h"
#include "Database/TBXDBManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Model/TBXSkin.h"
#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

constexpr const char* kTag = "SkinsManager";
constexpr const char* kAssetFolder = "fairy/tbx/";
constexpr const char* kDownloadFolder = "skins/";

void leaveBreadcrumb(const std::string& message) {
    BVCrashAnalytics::shared()->log("Zeridiro|SkinsManager", message);
}

// Parameters are made anew for each instance, because `DrumComponent::create` takes ownership of
// them.
std::function<ui::Component*()> drumFactory(bool isDrum) {
    return [isDrum] {
        auto params = std::make_unique<DrumParams>();
        params->isDrum = isDrum;
        return DrumComponent::create(std::move(params));
    };
}

}  // namespace

SkinsManager* SkinsManager::shared() {
    if (!_instance) _instance = new SkinsManager();
    return _instance;
}

std::string SkinsManager::packageNameOf(const Skin* skin) {
    return "Skin" + skin->getName();
}

void SkinsManager::initialize() {
    _creator.changePackageFolder(kDownloadFolder, false);
    initializeDrumsExtensions();
}

// The names must equal the component names inside the skin packages, because `loadPackage` builds
// addresses from them. The list replaces the one registered before.
void SkinsManager::initializeDrumsExtensions() {
    GenericComponentCreator::Extensions extensions{{"Main", [] { return engine::create<DrumsComponent>(); }}};
    for (const char* drum : {"kick", "rimshot", "snare", "tom", "floor"})
        extensions.emplace_back(drum, drumFactory(true));
    for (const char* cymbal : {"hh_open", "hh_close", "ride", "ride_bell", "crash", "splash"}) {
        extensions.emplace_back(cymbal, drumFactory(false));
    }
    _creator.registerPackageExtensions(extensions);
}

void SkinsManager::changeSkin(Skin* skin, bool deferred, const std::function<void(bool)>& done,
                              const std::function<void(float)>& progress) {
    const auto finish = [done](bool ok) {
        if (done) done(ok);
    };
    if (!skin) return finish(false);
    // The id alone is not enough: `saveSelectedSkin` can set it without loading a package.
    if (skin->getId() == _selectedSkinId && _creator.isPackageLoaded(packageNameOf(skin)))
        return finish(true);
    if (loadFromDevice(skin)) {
        leaveBreadcrumb("Loaded package: " + packageNameOf(skin));
        skin->setIsDownloaded(true);
        select(skin);
        return finish(true);
    }

    if (!deferred) return download(skin, finish, progress);
    // The `RefPtr` keeps the skin alive until the deferred call runs, even if the caller has
    // released it by then.
    BVCocosThread::invoke("SkinDownloadStart",
                          _pendingChanges.guard([this, skin = engine::RefPtr(skin), finish, progress] {
                              download(skin, finish, progress);
                              BVDebug::log(kTag, "Download async complete");
                          }));
}

// Sets the folder before each attempt, since `_creator` still has the one from the attempt before.
// The default skin is tried in the assets first and then, like the other skins, in the download
// folder.
bool SkinsManager::loadFromDevice(const Skin* skin) {
    if (skin->getId() == PadsAppManager::shared()->defaultSkinId()) {
        _creator.changePackageFolder(kAssetFolder, true);
        if (_creator.loadPackage(packageNameOf(skin))) return true;
    }
    // The default is a remote setting, so it too may be a skin that this version does not ship.
    _creator.changePackageFolder(kDownloadFolder, false);
    return _creator.loadPackage(packageNameOf(skin));
}

void SkinsManager::download(Skin* skin, const std::function<void(bool)>& done,
                            const std::function<void(float)>& progress) {
    // Creates the loader on first use and reuses it for the same skin, whose listeners are then
    // replaced. A `std::map` does not move its elements when others are added, which the running
    // downloads need, as their callbacks point to the loader.
    GenericComponentCreator& loader = _downloads[skin->getId()];
    loader.changePackageFolder(kDownloadFolder, false);
    loader.setDownloadProgressListener(_pendingChanges.guard([progress](float percent) {
        if (progress) progress(percent);
    }));
    loader.setDownloadFinishedListener(
        _pendingChanges.guard([this, skin = engine::RefPtr(skin), done](bool ok) {
            // An unpacked zip is not yet success: `_creator` must also load the package from it.
            // Otherwise `select` is not reached, and the earlier skin stays.
            if (!ok || !loadFromDevice(skin)) {
                BVDebug::log(kTag, "Error downloading skin " + skin->getName(), true);
                return done(false);
            }
            leaveBreadcrumb("Downloaded skin: " + skin->getName());
            skin->setIsDownloaded(true);
            select(skin);
            done(true);
        }));
    loader.downloadPackage(skin->getPackageUrl());
}

// Call it only after the new package has loaded. Going from "SkinA" to "SkinB" removes "SkinA";
// choosing "SkinA" again removes nothing, as the package is still in use. On the first selection
// the old name is empty.
void SkinsManager::select(const Skin* skin) {
    const std::string oldPackage = std::exchange(_selectedPackage, packageNameOf(skin));
    if (!oldPackage.empty() && oldPackage != _selectedPackage) {
        leaveBreadcrumb("Removing old package: " + oldPackage);
        _creator.removePackage(oldPackage);
    }
    saveSelectedSkin(skin->getId());
}

Skin* SkinsManager::getSelectedSkin() const {
    PadsAppManager* app = PadsAppManager::shared();
    // The stored choice counts only until a skin has been selected or saved in this run.
    Skin* selected =
        app->getDatabase()->getSkin(_selectedSkinId.empty() ? app->getSelectedSkin() : _selectedSkinId);
    return selected ? selected : getDefaultSkin();
}

Skin* SkinsManager::getDefaultSkin() const {
    PadsAppManager* app = PadsAppManager::shared();
    return app->getDatabase()->getSkin(app->defaultSkinId());
}

void SkinsManager::saveSelectedSkin(const std::string& id) {
    _selectedSkinId = id;
    PadsAppManager::shared()->saveSelectedSkin(id);
}

}  // namespace tbx
