// What the Dezedod back end has beyond the behaviour that the other suites ask of every back end.

#include <filesystem>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Audio/Dezedod/BVDezedodBufferSource.h"

namespace {

using Layout = BVAudioBuffer::ChannelLayout;

class DezedodTest : public AudioTest {
protected:
    void SetUp() override { startAudio("dezedod"); }

    std::shared_ptr<BVAudioBuffer> decode(const Sound& sound, Layout layout) {
        const auto buffer = BVAudioBuffer::create(save(sound), layout);
        buffer->loadSync();
        return buffer;
    }

    // Compares files and not names, so any descriptor that leads to the same file counts. The
    // error code keeps a descriptor without a file, or one that closes during the search, from
    // throwing; it simply does not match.
    static bool isOpen(const std::string& path) {
        std::error_code gone;
        for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
            if (std::filesystem::equivalent(descriptor, path, gone)) return true;
        }
        return false;
    }
};

TEST_F(DezedodTest, ASourceMakesItsExtraPassesUnlessTheLoopIsReleased) {
    constexpr int kFrames = 300;
    const Sound sound = Sound::combine({Sound::constant(0.5f, kFrames), Sound::constant(-0.25f, kFrames)});
    for (const Layout layout : {Layout::Interleaved, Layout::PerChannel}) {
        BVDezedodBufferSource source(decode(sound, layout));
        std::vector<float> out(2 * 1000);
        // Two extra passes make three in all: 900 of the 1000 frames asked for. Frame 899 is
        // therefore the last one, at indices 1798 and 1799 of the interleaved output.
        source.setLoopCount(2);
        source.prepareToPlay();
        EXPECT_EQ(source.read(out.data(), 1000), 3 * kFrames);
        EXPECT_TRUE(source.isDone());
        EXPECT_EQ(out[2 * 899], 0.5f);
        EXPECT_EQ(out[2 * 899 + 1], -0.25f);

        source.reset();
        source.prepareToPlay();
        // Reads 400 frames, the first pass and 100 frames of the second. Releasing the loop then
        // leaves the other 200 of that pass and no third one. The loop count has survived reset().
        source.read(out.data(), kFrames + 100);
        EXPECT_FALSE(source.isDone());
        source.releaseLoop();
        EXPECT_EQ(source.read(out.data(), 1000), kFrames - 100);
        EXPECT_TRUE(source.isDone());
    }
}

TEST_F(DezedodTest, AnEmptyBufferIsDoneAtOnceEvenWhenLooped) {
    BVDezedodBufferSource source(decode(Sound::constant(0, 0), Layout::Interleaved));
    // An endless loop over no frames would never fill the request, so read() has to give up and
    // return 0.
    source.setLoopCount(dezedod::Dzi::kLoopForever);
    source.prepareToPlay();
    float out[2] = {};
    EXPECT_EQ(source.read(out, 1), 0);
    EXPECT_TRUE(source.isDone());
}

TEST_F(DezedodTest, AMemoryPlayerResumesOnlyAPauseAndAStreamAlsoAStop) {
    const std::string path = save(Sound::tone(440, 1));
    const auto memory = loadPlayer(path);
    memory->resume();
    EXPECT_TRUE(settled().isSilent());

    const auto streamed = BVStreamedPlayer::createUnique(path);
    streamed->resume();
    Sound::pull(1000);
    // The stream already plays, so this must not start it over: two pulls of 1000 frames bring it
    // to 2000.
    streamed->resume();
    Sound::pull(1000);
    EXPECT_EQ(streamed->getCurrentPositionInSamples(), 2000);
}

TEST_F(DezedodTest, ADestroyedPlayerFadesOutAndClosesItsFile) {
    const std::string path = save(Sound::constant(0.5f, kRate));
    auto player = BVStreamedPlayer::createUnique(path);
    player->play();
    Sound mix = settled(128);
    EXPECT_TRUE(isOpen(path));

    player.reset();
    // Steps both before and after the fade is pulled, so that work left to the app's loop on
    // either side is done before the descriptors are searched.
    step();
    mix.append(Sound::pull(kSettle));
    step();
    // An abrupt end would be a jump of 0.5. The mix begins with 128 frames from before the end and
    // must be silent from frame 256, which leaves 128 frames for the fade; spread evenly, that is
    // about 0.004 a frame.
    EXPECT_LT(mix.largestJump(), 0.01f);
    EXPECT_TRUE(mix.slice(kRamp).isSilent());
    EXPECT_FALSE(isOpen(path));
}

}  // namespace
