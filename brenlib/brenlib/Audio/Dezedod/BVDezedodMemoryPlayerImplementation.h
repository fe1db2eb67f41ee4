#pragma once

#include <functional>
#include <string>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVAudioBufferHolder.h"
#include "brenlib/Audio/Dezedod/BVDezedodBufferSound.h"
#include "brenlib/Audio/Dezedod/BVDezedodPlayerImplementation.h"
#include "engine/Lifetime.h"

/// Plays a file from memory, with the ramps of a sampler voice. It has no sound until the file is decoded,
/// and never gets one if that fails.
class BVDezedodMemoryPlayerImplementation final : public BVDezedodPlayerImplementation,
                                                  public BVAudioBufferHolder {
public:
    BVDezedodMemoryPlayerImplementation(const std::string& path, const std::function<void(bool)>& loaded);
    ~BVDezedodMemoryPlayerImplementation() override;

    void stop() override;
    /// Only after a pause.
    void resume() override;
    /// False during the fade-out, or a `play` right after a stop would be taken for a needless one.
    bool isPlaying() const override;

    int getLengthInSamples() const override { return _buffer->getSampleCount(); }
    double getLengthInSeconds() const override { return _buffer->getLenghtInSeconds(); }
    double getSourceSampleRate() override { return _buffer->getSampleRate(); }
    std::shared_ptr<BVAudioBuffer> getAudioBuffer() override { return _buffer; }
    void audioBufferDidChange() override;

private:
    dezedod::Dzi::Sound* sound() const override { return _sound.get(); }

    std::shared_ptr<BVAudioBuffer> _buffer;
    dezedod::Dzi::Owned<BVDezedodBufferSound> _sound;
    engine::Lifetime _alive;
};
