#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dezedod/DzCustomStream.h"
#include "dezedod/Sound.h"

namespace dezedod {

/// A sound that is decoded as it plays. The kit has no decoders: they come from the stream handler.
class DzSound final : public Dzi::GraphSound {
public:
    /// Returns null to refuse the path.
    using StreamHandler = std::function<std::unique_ptr<DzCustomStream>(const std::string& path)>;

    /// Both engine thread only.
    static void setCustomStreamHandler(StreamHandler handler);
    /// Null when the handler refuses the path, or its stream fails or is empty.
    static Dzi::Owned<DzSound> newStreamSound(const std::string& path);
    /// The same for a stream that the app opens itself. Engine thread only.
    static Dzi::Owned<DzSound> newStreamSound(std::unique_ptr<DzCustomStream> stream);

private:
    explicit DzSound(std::unique_ptr<Dzi::AudioSource> source);
    ~DzSound() override = default;

    std::unique_ptr<Dzi::AudioSource> _source;
};

}  // namespace dezedod
