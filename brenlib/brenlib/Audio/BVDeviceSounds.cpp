/*
 * Fetches the paths from Java as one semicolon-separated string on the pool's scan queue, keeps
 * those that exist, and delivers the records through the completion step.
 */
#include "brenlib/Audio/BVDeviceSounds.h"

#include <memory>

#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "engine/AsyncTaskPool.h"
#include "engine/Jni.h"

namespace {

engine::Vector<BVDeviceSound> findSounds() {
    const auto paths = engine::jni::callStatic<std::string>("com/brenvikstudios/brenlib/files/FileUtils",
                                                            "getDeviceSoundsPaths");
    engine::Vector<BVDeviceSound> sounds;
    for (const std::string& path : BVString::split(paths, ';')) {
        if (BVFile::exists(path))
            sounds.push_back(BVDeviceSound::create(BVPath::fileNameWithoutExtension(path), path));
    }
    return sounds;
}

}  // namespace

void BVDeviceSounds::requestList(const Callback& callback) {
    // Shared by both lambdas, since this function returns before either need run: the scan fills
    // the list, and the completion reads it afterwards.
    auto sounds = std::make_shared<engine::Vector<BVDeviceSound>>();
    engine::AsyncTaskPool::shared().enqueue(
        engine::AsyncTaskPool::Queue::Scan, [sounds] { *sounds = findSounds(); },
        [sounds, callback] {
            if (callback) callback(*sounds);
        });
}
