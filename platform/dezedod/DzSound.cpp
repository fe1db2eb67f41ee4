/*
 * Turns a path, by way of the app's handler, or a stream that is handed in, into a sound, and
 * gives it out only if it is playable.
 */
#include "dezedod/DzSound.h"

#include "dezedod/StreamSource.h"

namespace dezedod {
namespace {

DzSound::StreamHandler streamHandler;

}  // namespace

void DzSound::setCustomStreamHandler(StreamHandler handler) {
    streamHandler = std::move(handler);
}

Dzi::Owned<DzSound> DzSound::newStreamSound(const std::string& path) {
    if (!streamHandler) return nullptr;
    return newStreamSound(streamHandler(path));
}

Dzi::Owned<DzSound> DzSound::newStreamSound(std::unique_ptr<DzCustomStream> stream) {
    Dzi::Owned<DzSound> sound(new DzSound(std::make_unique<Dzi::StreamSource>(std::move(stream))));
    return sound->isPlayable() ? std::move(sound) : nullptr;
}

DzSound::DzSound(std::unique_ptr<Dzi::AudioSource> source) : _source(std::move(source)) {
    // Needs `_source` already set, since the node made here keeps a reference to it.
    subInit(*_source);
}

}  // namespace dezedod
