#pragma once

#include <memory>
#include <string>

#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVMemoryPlayer.h"
#include "brenlib/Audio/BVSynthesizer.h"
#include "support/AppDriver.h"
#include "support/Sound.h"

using support::Sound;

/// The audio engine by itself, on the on-demand device: the library is loaded but no scene runs.
class AudioTest : public support::AppDriver {
protected:
    static constexpr int kRate = Sound::kRate;
    static constexpr int kRamp = 256;
    /// Enough for a ramp and for whatever a back end holds between its sources and the device.
    static constexpr int kSettle = 1024;

    void startAudio(const std::string& backEnd = "juce");
    static BVAudioEngine& audio();

    /// Saves `sound` as a new WAV file and returns its path.
    std::string save(const Sound& sound);

    /// Both wait until the load has succeeded or failed.
    bool load(BVSynthesizer& synthesizer, BVSynthItem& item);
    std::unique_ptr<BVMemoryPlayer> loadPlayer(const std::string& path);

    /// The mix once the latest change has taken full effect.
    static Sound settled(int frames = kRate / 10);

private:
    int _savedFiles = 0;
};

/// What every back end does alike. Instantiate a suite with FOR_EACH_BACK_END.
class BackEndTest : public AudioTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { startAudio(GetParam()); }
};

/// The names that "config/audio.json" can give.
inline const std::string kBackEnds[] = {"juce", "dezedod"};

#define FOR_EACH_BACK_END(Suite)                                    \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(kBackEnds), \
                             [](const auto& info) { return info.param; })
