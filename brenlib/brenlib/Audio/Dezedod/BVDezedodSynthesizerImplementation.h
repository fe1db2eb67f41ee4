#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "engine/Lifetime.h"

class BVAudioBuffer;
class BVDezedodBufferPlayer;
class BVSoundBudget;

/// The sampler of the Dezedod back end. With every voice busy, if only with fading out, a hit is dropped.
/// Its items are decoded at the kit's rate, side by side, and share a kit's budget, as
/// `BVSoundBudget::queue` shares it.
class BVDezedodSynthesizerImplementation final : public BVSynthesizerImplementation {
public:
    explicit BVDezedodSynthesizerImplementation(int voiceCount);
    ~BVDezedodSynthesizerImplementation() override;

    void play(BVSynthItem* item) override;
    void stop(BVSynthItem* item) override;

    /// For an item that is loaded or still loading, `done` gets true at once.
    void loadItem(BVSynthItem* item, const std::function<void(bool)>& done) override;
    void unloadItem(BVSynthItem* item) override;
    void unloadAll() override;
    bool isLoaded(BVSynthItem* item) const override;

    void setIsLooping(BVSynthItem* item, bool looping) override;
    bool getIsLooping(BVSynthItem* item) const override { return samplerOf(item).loop; }
    void setSpeed(float speed) override;
    void setSpeed(BVSynthItem* item, float speed) override;
    float getSpeed(BVSynthItem* item) const override { return samplerOf(item).speed; }
    void setVolume(float volume) override;
    void setVolume(BVSynthItem* item, float volume) override;
    float getVolume(BVSynthItem* item) const override { return samplerOf(item).volume; }

private:
    struct Sampler {
        /// Null until a load is started.
        std::shared_ptr<BVAudioBuffer> buffer;
        /// The buffer changes on the engine thread until this is set, so `play` cannot ask it.
        bool loaded = false;
        float speed = 1.0f;
        float volume = 1.0f;
        bool loop = false;
    };

    struct Voice {
        std::shared_ptr<BVDezedodBufferPlayer> player;
        /// Null once it is stopped.
        BVSynthItem* item = nullptr;
    };

    /// A copy; the defaults for an item that has none.
    Sampler samplerOf(BVSynthItem* item) const;
    void finishLoad(BVSynthItem* item, bool ok);

    // These need the mutex held.
    bool findAvailableVoice(int& index) const;
    bool findVoicePlayingItem(BVSynthItem* item, int& index) const;
    void releaseVoice(BVSynthItem* item);
    void applySettings(const Voice& voice);
    void updateVoice(BVSynthItem* item);
    void updateAllVoices();

    /// Guards samplers and voices against `play` and `stop`. The render thread never takes it.
    mutable std::mutex _mutex;
    std::unordered_map<BVSynthItem*, Sampler> _samplers;
    std::vector<Voice> _voices;
    const std::shared_ptr<BVSoundBudget> _budget;
    engine::Lifetime _alive;
};
