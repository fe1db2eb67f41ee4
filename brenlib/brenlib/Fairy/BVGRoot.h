#pragma once

#include "ui/Root.h"

/// A scene's UI root. Plays the sounds of its objects through the sound-effect controller.
class BVGRoot : public ui::Root {
public:
    static BVGRoot* create(engine::Scene* scene, int zOrder);

    /// The scale only decides whether the sound plays, not how loudly. The first play loads it.
    void playSound(const ui::SoundItem& sound, float volumeScale) override;
};
