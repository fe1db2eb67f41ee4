/*
 * Starts the engine for the audio tests and turns its asynchronous loads into calls that wait for
 * an outcome.
 */
#include "audio/AudioTest.h"

#include <optional>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Misc/BVCocosThread.h"

void AudioTest::startAudio(const std::string& backEnd) {
    // The name has to be written before initialize(), which picks the back end by it.
    useAudioBackEnd(backEnd);
    startJava();
    BVCocosThread::initialize();
    audio().initialize();
}

BVAudioEngine& AudioTest::audio() {
    return *BVApplication::shared()->getAudioEngine();
}

std::string AudioTest::save(const Sound& sound) {
    // The spaces and the accent take each test through paths that need quoting and UTF-8; the
    // counter keeps earlier files intact.
    const std::string path = dataPath("sound é " + std::to_string(++_savedFiles) + ".wav");
    writeFile(path, sound.toWav());
    return path;
}

bool AudioTest::load(BVSynthesizer& synthesizer, BVSynthItem& item) {
    std::optional<bool> loaded;
    synthesizer.loadItem(&item, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    // Without any outcome the load counts as failed.
    return loaded.value_or(false);
}

std::unique_ptr<BVMemoryPlayer> AudioTest::loadPlayer(const std::string& path) {
    std::optional<bool> loaded;
    auto player = BVMemoryPlayer::createUnique(path, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    return player;
}

Sound AudioTest::settled(int frames) {
    Sound::pull(kSettle);
    return Sound::pull(frames);
}
