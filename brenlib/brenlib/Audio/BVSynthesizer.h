#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "brenlib/Audio/BVSynthItem.h"
#include "brenlib/Misc/BVEventBus.h"

class BVSynthesizerImplementation;

/// Plays short samples on 16 voices. Playing an item silences the one last played in its choke group,
/// as a closing hi-hat cuts the open one. Items are borrowed and must outlive the synthesizer.
/// Engine thread only, except `play` and `stop`. Needs an initialised audio engine.
///
/// The sampler itself belongs to the engine's back end, and is gone from the end of one back end to the
/// start of the next. Meanwhile every call is safe and nothing sounds or loads: the setters do nothing,
/// `isLoaded` is false, the getters give what loading the item would, and `loadItem` answers false at once.
/// Items loaded before are kept, and the next back end loads them again.
class BVSynthesizer {
public:
    BVSynthesizer();
    ~BVSynthesizer();

    /// Decodes off the engine thread; `done` may be empty, and is dropped if we are gone by then.
    void loadItem(BVSynthItem* item, const std::function<void(bool)>& done);
    void unloadItem(BVSynthItem* item);
    /// Frees the samples and forgets the items, as `unloadItem` does for one: a new back end loads none of
    /// them again.
    void unloadAllSounds();
    bool isLoaded(BVSynthItem* item) const;

    /// Any thread but the audio thread. An item that is not loaded sounds nothing.
    void play(BVSynthItem* item);
    void stop(BVSynthItem* item);

    /// Loading an item resets these. Speed scales the reading rate, so pitch follows; volume is linear.
    void setIsLooping(BVSynthItem* item, bool looping);
    bool getIsLooping(BVSynthItem* item) const;
    void setSpeed(float speed);
    void setSpeed(BVSynthItem* item, float speed);
    float getSpeed(BVSynthItem* item) const;
    void setVolume(float volume);
    void setVolume(BVSynthItem* item, float volume);
    float getVolume(BVSynthItem* item) const;

    /// Asks the engine for a new back-end sampler and loads our items into it.
    void createImplementation();
    void destroyImplementation();

private:
    void replaceImplementation(std::unique_ptr<BVSynthesizerImplementation> implementation);

    /// Guards what `play` and `stop` use: the groups, and changes of `_implementation`.
    std::mutex _playMutex;
    std::map<int, BVSynthItem*> _lastPlayedInGroup;
    /// What a new back end loads again, each with the number of its latest load, from 1: a load that fails or
    /// is called off drops its item only if no later one has begun.
    std::map<BVSynthItem*, std::uint64_t> _loadedItems;
    std::uint64_t _loadsBegun = 0;
    TokenHolder _subscription;
    std::unique_ptr<BVSynthesizerImplementation> _implementation;
};
