#pragma once

#include <functional>

class BVSynthItem;

/// A back end's sampler. `play` and `stop` may come from any thread but the audio thread, one at a
/// time, while the engine thread does anything else here; the rest is for the engine thread only.
class BVSynthesizerImplementation {
public:
    static constexpr int kVoiceCount = 16;
    /// How long a voice takes to fade in, and to fade out once it is stopped.
    static constexpr int kRampFrames = 256;

    virtual ~BVSynthesizerImplementation() = default;

    virtual void play(BVSynthItem* item) = 0;
    virtual void stop(BVSynthItem* item) = 0;

    /// Decodes off the engine thread. `done` runs on it, or never if this object is gone by then.
    virtual void loadItem(BVSynthItem* item, const std::function<void(bool)>& done) = 0;
    /// Also calls off the item's loads under way: one whose decode has not begun never decodes, nor takes any
    /// part of its kit's budget, and none of them leaves the item loaded.
    virtual void unloadItem(BVSynthItem* item) = 0;
    /// As `unloadItem` does, for every item.
    virtual void unloadAll() = 0;
    virtual bool isLoaded(BVSynthItem* item) const = 0;

    virtual void setIsLooping(BVSynthItem* item, bool looping) = 0;
    virtual bool getIsLooping(BVSynthItem* item) const = 0;
    virtual void setSpeed(float speed) = 0;
    virtual void setSpeed(BVSynthItem* item, float speed) = 0;
    virtual float getSpeed(BVSynthItem* item) const = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setVolume(BVSynthItem* item, float volume) = 0;
    virtual float getVolume(BVSynthItem* item) const = 0;
};
