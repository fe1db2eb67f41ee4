/*
 * Builds, controls and takes apart the chain that plays one source through the device manager.
 * Subclasses supply the source and its rate, and `setup` links them up and hooks the chain into
 * the mix. Most controls reach the transport or source under the transport's lock, while speed
 * becomes a ratio for the resampler. Only the speed is kept outside the chain; volume, looping and
 * position go with it.
 */
#include "brenlib/Audio/Juce/BVJucePlayerImplementation.h"

#include "brenlib/Audio/Juce/BVJuceEngine.h"
#include "brenlib/Audio/Juce/BVTransportSource.h"
#include "brenlib/Misc/BVDebug.h"

namespace {

constexpr double kSlowestSpeed = 0.0001;
/// File frames for each device frame; the highest file rate at normal speed.
constexpr double kGreatestRatio = 16;

/// Sized for the greatest ratio from the start, or a rise in speed would allocate on the audio thread.
class Resampler final : public juce::ResamplingAudioSource {
public:
    // False leaves the input to its owner: the player destroys the transport itself.
    explicit Resampler(juce::AudioSource& input)
        : ResamplingAudioSource(&input, false, BVTransportSource::kChannels) {}

    void prepareToPlay(int blockFrames, double sampleRate) override {
        const double ratio = getResamplingRatio();
        // JUCE sizes its buffer by the ratio in force during this call: a block of 512 frames gets
        // room for 512 * 16 = 8192 file frames. The real ratio is put back afterwards.
        setResamplingRatio(kGreatestRatio);
        ResamplingAudioSource::prepareToPlay(blockFrames, sampleRate);
        setResamplingRatio(ratio);
    }
};

}  // namespace

BVJucePlayerImplementation::BVJucePlayerImplementation(BVJuceEngine* engine) : _engine(engine) {}

BVJucePlayerImplementation::~BVJucePlayerImplementation() {
    BV_LOG_SCOPE();
    // Does nothing if the subclass has already torn the chain down.
    tearDown();
}

void BVJucePlayerImplementation::setup() {
    BV_LOG_SCOPE();
    tearDown();
    _source = createSource();
    // Asked for after `createSource`, since a subclass may learn the rate only by opening its file
    // there.
    _sourceSampleRate = getSourceSampleRate();
    _transport = std::make_unique<BVTransportSource>(_source.get());
    _resampler = std::make_unique<Resampler>(_transport->asSource());
    _sourcePlayer = std::make_unique<juce::AudioSourcePlayer>();
    _sourcePlayer->setSource(_resampler.get());
    // Applies a speed that was set before there was a chain, and does so before the first block
    // can run.
    setSpeed(_speed);
    hook();
}

void BVJucePlayerImplementation::tearDown() {
    // Out of the mix first, so that no block runs on a half-destroyed chain. Then from the device
    // end inwards, as each link uses the next: the source player still releases the resampler when
    // it is destroyed.
    unhook();
    _sourcePlayer.reset();
    _resampler.reset();
    _transport.reset();
    _source.reset();
}

void BVJucePlayerImplementation::hook() {
    if (_sourcePlayer) _engine->addAudioCallback(_sourcePlayer.get());
}

void BVJucePlayerImplementation::unhook() {
    if (_sourcePlayer) _engine->removeAudioCallback(_sourcePlayer.get());
}

void BVJucePlayerImplementation::withAudioHeld(const std::function<void()>& change) const {
    if (!_transport) return;
    const juce::ScopedLock lock(_transport->getLock());
    change();
}

void BVJucePlayerImplementation::play() {
    withAudioHeld([this] { _transport->start(); });
}

void BVJucePlayerImplementation::stop() {
    withAudioHeld([this] { _transport->stop(); });
}

bool BVJucePlayerImplementation::isPlaying() const {
    return _transport && _transport->isPlaying();
}

int BVJucePlayerImplementation::getLengthInSamples() const {
    return _source ? static_cast<int>(_source->getTotalLength()) : 0;
}

double BVJucePlayerImplementation::getLengthInSeconds() const {
    // Counted at the file's own rate, whatever the speed: 88200 frames at 44100 Hz are 2 seconds,
    // even at double speed.
    return _source ? getLengthInSamples() / _sourceSampleRate : 0.0;
}

void BVJucePlayerImplementation::setCurrentPositionInSamples(int position) {
    withAudioHeld([&] { _transport->setNextReadPosition(position); });
}

int BVJucePlayerImplementation::getCurrentPositionInSamples() const {
    juce::int64 position = 0;
    withAudioHeld([&] { position = _transport->getNextReadPosition(); });
    // A position beyond the range of int is capped, where a plain cast could turn it negative.
    return static_cast<int>(std::min<juce::int64>(position, std::numeric_limits<int>::max()));
}

void BVJucePlayerImplementation::setSpeed(double speed) {
    // Written so that zero, negative values and NaN all end up at the slowest speed.
    _speed = speed > kSlowestSpeed ? speed : kSlowestSpeed;
    if (!_resampler || !_source) return;
    // A 44100 Hz file on a 48000 Hz device at speed 2 gives 1.8375. A 96000 Hz file at speed 10
    // would give 20 and is held at 16, though `getSpeed` still reports 10.
    const double ratio = _sourceSampleRate / _engine->getDeviceSampleRate() * _speed;
    _resampler->setResamplingRatio(std::min(ratio, kGreatestRatio));
}

void BVJucePlayerImplementation::setLooping(bool looping) {
    if (_source) withAudioHeld([&] { _source->setLooping(looping); });
}

bool BVJucePlayerImplementation::isLooping() const {
    return _source && _source->isLooping();
}

void BVJucePlayerImplementation::setVolume(float volume) {
    withAudioHeld([&] { _transport->setGain(volume); });
}

float BVJucePlayerImplementation::getVolume() const {
    return _transport ? _transport->getGain() : 0.0f;
}
