#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

class BVSamplerSound;

/// Plays a BVSamplerSound with linear interpolation, fading in and out so that it never clicks.
/// It renders in runs over which neither the envelope's slope nor the source changes, which leaves
/// the inner loop without a branch.
class BVSamplerVoice final : public juce::SynthesiserVoice {
public:
    bool canPlaySound(juce::SynthesiserSound* sound) override;
    void startNote(int note, float velocity, juce::SynthesiserSound* sound, int pitchWheel) override;
    void stopNote(float velocity, bool allowTailOff) override;
    void pitchWheelMoved(int) override {}
    void controllerMoved(int, int) override {}

    using SynthesiserVoice::renderNextBlock;
    void renderNextBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples) override;

private:
    /// A place in the sound: whole frames in the upper half, the fraction in the lower.
    using Position = std::uint64_t;

    /// Renders up to the next change of slope or source, and returns how many frames that was.
    int renderRun(float* left, float* right, int frames, float volume);
    void rampTo(float level);
    void advanceEnvelope(int frames);

    /// Kept alive by the base for as long as the note lasts; null while the voice is free.
    const BVSamplerSound* _sound = nullptr;
    Position _position = 0;
    float _velocity = 0;

    float _level = 0;
    float _targetLevel = 0;
    float _slope = 0;
    int _rampFramesLeft = 0;
};
