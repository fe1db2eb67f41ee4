/*
 * Mixes one sound into the output, resampled by stepping a fixed-point position through it, with a
 * linear ramp at both ends. A block is cut into runs; each run picks what to read and how far it
 * may go, mixes, then moves the position and the envelope on. The run that completes the fade-out
 * or passes the end frees the voice, and that also ends the block's loop.
 */
#include "brenlib/Audio/Juce/BVSamplerVoice.h"

#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "brenlib/Audio/Juce/BVSamplerSound.h"

namespace {

constexpr int kFractionBits = 32;
constexpr std::uint64_t kOneFrame = std::uint64_t{1} << kFractionBits;
/// Keeps a position from overflowing, whatever the speed.
constexpr double kLongestStepFrames = 1 << 20;

/// Two channels to read, from `position` on.
struct Cursor {
    const float* left;
    const float* right;
    std::uint64_t position;
    std::uint64_t step;
};

// Adds to the output, so voices sum. The caller bounds the frames so that index + 1 stays
// readable. The gain moves before each frame is mixed, so a ramp's last frame is at its target
// level.
void mix(Cursor in, float* left, float* right, int frames, float gain, float slope) {
    for (int frame = 0; frame < frames; ++frame) {
        const std::uint64_t index = in.position >> kFractionBits;
        gain += slope;
        // Splits the gain by the fraction: at position 2.25 with gain 0.8, frame 3 gets 0.2 and
        // frame 2 gets 0.6.
        const float next = static_cast<float>(static_cast<std::uint32_t>(in.position)) * (gain / kOneFrame);
        const float current = gain - next;
        left[frame] += in.left[index] * current + in.left[index + 1] * next;
        right[frame] += in.right[index] * current + in.right[index + 1] * next;
        in.position += in.step;
    }
}

}  // namespace

bool BVSamplerVoice::canPlaySound(juce::SynthesiserSound* sound) {
    return dynamic_cast<BVSamplerSound*>(sound) != nullptr;
}

void BVSamplerVoice::startNote(int, float velocity, juce::SynthesiserSound* sound, int) {
    _sound = static_cast<BVSamplerSound*>(sound);
    _position = 0;
    _velocity = velocity;
    _level = 0;
    rampTo(1);
}

void BVSamplerVoice::stopNote(float, bool allowTailOff) {
    if (!allowTailOff) {
        _sound = nullptr;
        clearCurrentNote();
    } else if (_targetLevel > 0) {
        rampTo(0);
    }
}

void BVSamplerVoice::rampTo(float level) {
    _targetLevel = level;
    _rampFramesLeft = BVSynthesizerImplementation::kRampFrames;
    // Starts from the level reached so far, so a stop halfway through the fade-in falls from 0.5
    // without a jump.
    _slope = (level - _level) / static_cast<float>(_rampFramesLeft);
}

void BVSamplerVoice::renderNextBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples) {
    if (!_sound) return;
    // On a mono output both channels go to the one buffer, at half the volume.
    const bool stereo = output.getNumChannels() > 1;
    float* left = output.getWritePointer(0, startSample);
    float* right = stereo ? output.getWritePointer(1, startSample) : left;
    const float volume = _sound->getVolume() * _velocity * (stereo ? 1.0f : 0.5f);

    for (int done = 0; _sound && done < numSamples;) {
        done += renderRun(left + done, right + done, numSamples - done, volume);
    }
}

int BVSamplerVoice::renderRun(float* left, float* right, int frames, float volume) {
    const juce::AudioBuffer<float>& data = *_sound->getAudioData();
    // A 44100 Hz sound on a 48000 Hz device at speed 1 moves on 0.91875 frames for each output
    // frame.
    const double stepFrames = _sound->getSampleRate() / getSampleRate() * _sound->getSpeed();
    const auto step = static_cast<Position>(std::min(stepFrames, kLongestStepFrames) * kOneFrame);
    // A mono sound has its only channel read for both sides.
    Cursor in{data.getReadPointer(0), data.getReadPointer(data.getNumChannels() - 1), _position, step};

    // The last frame of a loop leads on to the first, so it is read from a seam of those two.
    const bool looping = _sound->isLooping();
    const int lastFrame = _sound->getLength() - 1;
    const Position seam = lastFrame * kOneFrame;
    const Position end = seam + kOneFrame;
    const float seamLeft[] = {in.left[lastFrame], in.left[0]};
    const float seamRight[] = {in.right[lastFrame], in.right[0]};
    // Position is rebased to the seam, so index 0 is the last frame and index 1 the first.
    if (looping && _position >= seam) in = {seamLeft, seamRight, _position - seam, step};

    const Position limit = looping && _position < seam ? seam : end;
    // Rounds up to count the frames that start before the limit: from 8.5 to a limit of 10 at step
    // 1 gives 2, read at 8.5 and 9.5. A step of 0 never reaches the limit and must not divide.
    if (step > 0)
        frames = static_cast<int>(std::min<Position>(frames, (limit - _position + step - 1) / step));
    if (_rampFramesLeft > 0) frames = std::min(frames, _rampFramesLeft);
    mix(in, left, right, frames, _level * volume, _slope * volume);

    _position += step * frames;
    // The remainder keeps the fraction, so a loop does not drift.
    if (looping) _position %= end;
    advanceEnvelope(frames);
    const bool fadedOut = _targetLevel == 0 && _rampFramesLeft == 0;
    if (fadedOut || _position >= end) stopNote(0, false);
    return frames;
}

void BVSamplerVoice::advanceEnvelope(int frames) {
    if (_rampFramesLeft == 0) return;
    _rampFramesLeft -= frames;
    // Worked back from the target, so the ramp ends on it exactly, and the test for a finished
    // fade-out can compare with 0.
    _level = _targetLevel - _slope * static_cast<float>(_rampFramesLeft);
    if (_rampFramesLeft == 0) _slope = 0;
}
