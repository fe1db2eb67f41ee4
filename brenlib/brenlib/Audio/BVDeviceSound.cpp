/*
 * Makes the record through engine::create, then fills in both strings; null if creation fails.
 */
#include "brenlib/Audio/BVDeviceSound.h"

BVDeviceSound* BVDeviceSound::create(std::string name, std::string filePath) {
    BVDeviceSound* sound = engine::create<BVDeviceSound>();
    if (!sound) return nullptr;
    sound->setName(std::move(name));
    sound->setFilePath(std::move(filePath));
    return sound;
}
