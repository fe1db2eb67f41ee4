#pragma once

#include <memory>

#include "dezedod/Sound.h"

class BVAudioBuffer;
class BVDezedodBufferSource;

/// A kit sound over the samples that a buffer has when the sound is made.
class BVDezedodBufferSound final : public dezedod::Dzi::GraphSound {
public:
    explicit BVDezedodBufferSound(const std::shared_ptr<BVAudioBuffer>& buffer);

    /// Fades in.
    void play() override;
    /// With `release` the sound fades out, and counts as playing until it has.
    void stop(bool release);
    /// From such a stop until the next `play`.
    bool isReleased() const { return _released; }

private:
    ~BVDezedodBufferSound() override;

    std::unique_ptr<BVDezedodBufferSource> _source;
    bool _released = false;
};
