/*
 * Routes the sounds of UI objects to `BVSoundController`, which loads a sound and reports back
 * before it is played.
 */
#include "brenlib/Fairy/BVGRoot.h"

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "engine/FileUtils.h"
#include "ui/Package.h"

BVGRoot* BVGRoot::create(engine::Scene* scene, int zOrder) {
    return engine::create<BVGRoot>(scene, zOrder);
}

void BVGRoot::playSound(const ui::SoundItem& sound, float volumeScale) {
    if (volumeScale <= 0 || !isSoundEnabled()) return;
    BVDebug::verb(BV_TAG, "Playing groot sound", true);
    const std::string path = engine::FileUtils::shared().fullPathForFilename(sound.file);
    // The file name doubles as the alias, so objects with the same sound file share one entry.
    // Name and path are captured as copies, so the callback does not depend on `sound` still
    // existing.
    BVSoundController::shared()->addSound(sound.file, path, [alias = sound.file, path](bool loaded) {
        if (loaded) return BVSoundController::shared()->play(alias);
        BVDebug::error(BV_TAG, "Failed to load sound for GRoot on path " + path, true);
    });
}
