#pragma once

#include <memory>

class BVAudioBuffer;

/// Something that plays from a decoded buffer.
class BVAudioBufferHolder {
public:
    virtual std::shared_ptr<BVAudioBuffer> getAudioBuffer() = 0;

protected:
    ~BVAudioBufferHolder() = default;
};
