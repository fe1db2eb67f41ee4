/*
 * Looks in a kit's own folder for an audio file named after the kit and wraps it as a device
 * sound; kits without one are left out of the list.
 */
#include "Manager/TBXPlayAlongManager.h"

#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Managers/BVDBManager.h"
#include "brenlib/Managers/BVPathResolver.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"

namespace tbx {

BVDeviceSound* PlayAlongManager::getPlayAlongTrack(const BVKit* kit) {
    const std::string folder = BVAppManager::_sharedInstance->getPathResolver()->getKitPath(kit);
    const std::string path = folder + kit->getName() + ".ogg";
    // An empty folder is ruled out first, since the path would then be a bare file name such as
    // "Funk.ogg".
    if (folder.empty() || !BVFile::exists(path)) return nullptr;
    return BVDeviceSound::create(BVPath::fileNameWithoutExtension(path), path);
}

engine::Vector<BVDeviceSound> PlayAlongManager::getPlayAlongTracks() {
    engine::Vector<BVDeviceSound> sounds;
    for (const auto& kit : BVAppManager::_sharedInstance->getDatabase()->getDownloadedKits()) {
        if (BVDeviceSound* sound = getPlayAlongTrack(kit.get())) sounds.push_back(sound);
    }
    return sounds;
}

}  // namespace tbx
