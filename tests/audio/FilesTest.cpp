/*
 * Takes sound files of each readable format through the pads, the players, the decoder, the
 * recorder and the writer, and compares what comes out with what went in. FilesTest runs on each
 * back end; its helpers encode a Sound with outside programs and play a path in three ways.
 * AudioBufferTest looks at the decoded samples, their budget and their memory on the default back
 * end only. Damaged and lying files are made from honest ones, whose own length or tones give the
 * expected result.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVAudioWriter.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/BVOutputRecorder.h"
#include "brenlib/Audio/BVSoundBudget.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "support/Command.h"
#include "support/LyingFiles.h"

namespace {

using Layout = BVAudioBuffer::ChannelLayout;
using Use = BVAudioBuffer::Use;

const std::string kReadableFormats[] = {"wav", "aiff", "flac", "ogg", "mp3"};
// One step of a 16-bit sample, with full scale at 1.
constexpr float kOneBit = 1.0f / 32768;

class FilesTest : public BackEndTest {
protected:
    /// Through an outside encoder.
    std::string encode(const Sound& sound, const std::string& format) {
        const std::string path = dataPath("encoded." + format);
        EXPECT_TRUE(support::encodeFile(save(sound), format, path)) << format;
        return path;
    }

    /// With its silence exact, which dither would fill with noise.
    std::string encodeUndithered(const Sound& sound, const std::string& format) {
        const std::string path = dataPath("undithered." + format);
        // sox dithers when it reduces to 16 bits, and -D turns that off. MP3 goes through a pipe
        // to lame, and Ogg gets no bit depth. The quotes are needed because save() puts spaces
        // into its names.
        const std::string source = "sox -V1 -D '" + save(sound) + "' ";
        const auto [status, output] =
            support::runCommand(format == "mp3" ? source + "-b 16 -t wav - | lame --quiet - '" + path + "'"
                                                : source + (format == "ogg" ? "'" : "-b 16 '") + path + "'");
        EXPECT_EQ(status, 0) << output;
        return path;
    }

    /// The start of the file as a pad, as a streamed track and from memory.
    std::vector<Sound> playEveryWay(const std::string& path) {
        BVSynthItem item(path, 1, 1, BVSynthItem::kNoGroup, false);
        BVSynthesizer synth;
        // The result is ignored, because callers also pass broken files and expect silence from
        // them.
        load(synth, item);
        synth.play(&item);
        std::vector<Sound> heard = {Sound::pullSeconds(0.3)};
        synth.stop(&item);

        const std::unique_ptr<BVPlayer> players[] = {BVStreamedPlayer::createUnique(path), loadPlayer(path)};
        for (const auto& player : players) {
            // Lets the sound before it fade out, so that each recording holds one way of playing
            // only.
            Sound::pull(kSettle);
            player->play();
            heard.push_back(Sound::pullSeconds(0.3));
            // Not recorded: it takes the reader near the end, which in a cut file lies past the
            // last byte, and the player has to survive that.
            player->setCurrentPositionPercent(0.9f);
            Sound::pull(kSettle);
            player->stop();
        }
        // Leaves silence behind for whichever file is played next.
        Sound::pull(kSettle);
        return heard;
    }

    // The level tolerance of 0.04 leaves room for lossy formats.
    void expectBothTones(const std::string& path) {
        for (const Sound& mix : playEveryWay(path)) {
            EXPECT_NEAR(mix.channel(0).levelAt(440), 0.5f, 0.04f) << path;
            EXPECT_NEAR(mix.channel(1).levelAt(700), 0.25f, 0.04f) << path;
            // Neither the right channel's 700 Hz nor the 1500 Hz that the six-channel test puts
            // into its surplus channels may leak into the left one.
            EXPECT_LT(mix.levelAt(700) + mix.levelAt(1500), 0.01f) << path;
        }
    }

    const Sound left = Sound::tone(440, 2, 0.5f, 44100);
    const Sound right = Sound::tone(700, 2, 0.25f, 44100);
    const Sound stereo = Sound::combine({left, right});
};

TEST_P(FilesTest, EveryFormatPlaysFromDiskAndFromThePackage) {
    for (const std::string& format : kReadableFormats) {
        const std::string path = encode(stereo, format);
        expectBothTones(path);
        setAsset("music/tone." + format, readFile(path));
        expectBothTones("assets/music/tone." + format);
    }
}

TEST_P(FilesTest, SixChannelsPlayTheirFirstTwo) {
    // Fills channels three to six with the tone that expectBothTones() rejects.
    const Sound other = Sound::tone(1500, 2, 0.5f, 44100);
    for (const char* format : {"wav", "flac", "ogg"}) {
        expectBothTones(encode(Sound::combine({left, right, other, other, other, other}), format));
    }
}

TEST_P(FilesTest, DamagedFilesFailOrPlayWhatTheyHave) {
    for (const std::string& format : kReadableFormats) {
        const std::string path = encode(stereo, format);
        const std::string whole = readFile(path);
        // No bytes at all, a header that breaks off, and bytes that belong to no format.
        for (const std::string& nothing : {std::string(), whole.substr(0, 30), std::string(5000, 'x')}) {
            writeFile(path, nothing);
            for (const Sound& mix : playEveryWay(path))
                EXPECT_TRUE(mix.isSilent()) << format << nothing.size();
        }
        // Three quarters of the two seconds are about 1.5 s, well beyond the 0.3 s that each way
        // of playing records.
        writeFile(path, whole.substr(0, whole.size() * 3 / 4));
        expectBothTones(path);
    }
    // Unlike the files above this one is well formed and merely has no frames.
    const std::string empty = save(Sound::constant(0, 0));
    for (const Sound& mix : playEveryWay(empty)) EXPECT_TRUE(mix.isSilent());
    BVSynthItem item(empty, 1, 1, BVSynthItem::kNoGroup, false);
    BVSynthesizer synth;
    EXPECT_FALSE(load(synth, item)) << "a pad without a frame is missing, not silent";
    EXPECT_FALSE(synth.isLoaded(&item));
}

TEST_P(FilesTest, AHeaderThatClaimsHoursIsNotBelieved) {
    // Gives -1 for a failed load, which no tolerance below can take for a length.
    const auto decodedFrames = [](const std::string& path, Use use) {
        const auto buffer = BVAudioBuffer::create(path, Layout::PerChannel, use);
        return buffer->loadSync() ? buffer->getSampleCount() : -1;
    };
    // Half an hour is what a whole file may hold; the other is more than any file may claim.
    const std::uint32_t claims[] = {30 * 60 * 44100, 0xfffffff0};
    // What a lossy decoder makes of a last block that its position no longer cuts short.
    constexpr int kLastBlockFrames = 2048;
    for (const std::string format : {"wav", "flac", "ogg", "mp3"}) {
        const std::string path = encode(stereo, format);
        const std::string honest = readFile(path);
        // Measured and not computed, because a lossy codec may add or drop some frames; the next
        // line only makes sure that roughly two seconds came out.
        const int realFrames = decodedFrames(path, Use::WholeFile);
        ASSERT_GT(realFrames, 2 * 44100 - kLastBlockFrames) << format;
        for (const std::uint32_t claim : claims) {
            writeFile(path, support::claimingFrames(honest, format, claim));
            // Both uses must arrive at the frames that are really there, whatever the header says.
            for (const Use use : {Use::WholeFile, Use::OneShot})
                EXPECT_NEAR(decodedFrames(path, use), realFrames, kLastBlockFrames) << format << " " << claim;
            expectBothTones(path);
        }
    }
    const std::string wav = encode(stereo, "wav");
    // For a stream nothing is decoded to learn the length, so the claim has to be held against the
    // size of the file.
    writeFile(wav, support::claimingFrames(readFile(wav), "wav", claims[1]));
    EXPECT_NEAR(BVStreamedPlayer::createUnique(wav)->getLengthInSeconds(), 2, 0.01)
        << "no more than its bytes";
}

TEST_P(FilesTest, AnMp3ThatHoldsLessThanItCountsKeepsAllThatItHolds) {
    const auto decodedFrames = [](const std::string& path, Use use) {
        // The rate matters to one-shots only: the checks below expect a whole file in its own
        // 44100 frames a second and a one-shot converted to kRate.
        const auto buffer = BVAudioBuffer::create(path, Layout::PerChannel, use, {.sampleRate = kRate});
        return buffer->loadSync() ? buffer->getSampleCount() : -1;
    };
    constexpr int kFileRate = 44100;
    // Its reader fails the read that crosses the real end, wherever that falls; a constant bitrate spreads
    // the frames evenly over the bytes, so three quarters of them hold three quarters of the sound, give or
    // take the frame that the cut splits.
    constexpr int kMp3Frame = 1152;
    // What ends in exact silence is not told from the silence that a failed read leaves.
    constexpr int kLastSilence = 64;
    const std::tuple<const char*, double, bool> cases[] = {
        {"a hit", 0.1, false}, {"a pad that ends early in a read", 1, false}, {"a cut pad", 2, true}};
    for (const auto& [name, seconds, cut] : cases) {
        const Sound tone = Sound::tone(440, seconds, 0.5f, kFileRate);
        const std::string path = encode(Sound::combine({tone, tone}), "mp3");
        const std::string honest = readFile(path);
        const int honestFrames = decodedFrames(path, Use::WholeFile);
        // Two ways to hold less than is counted: the cut file keeps an honest count over three
        // quarters of its bytes, and the others keep their bytes under a count ten times too high.
        writeFile(path, cut ? honest.substr(0, honest.size() * 3 / 4)
                            : support::claimingFrames(honest, "mp3", 10 * honestFrames));
        const int frames = decodedFrames(path, Use::WholeFile);
        ASSERT_GT(frames, 0) << name;
        // About 66150 of 88200 frames for the cut pad, give or take one MP3 frame; the others must
        // come back to their honest length.
        EXPECT_NEAR(frames, cut ? honestFrames * 3 / 4 : honestFrames, cut ? kMp3Frame : kLastSilence)
            << name;
        EXPECT_NEAR(decodedFrames(path, Use::OneShot), frames * (1.0 * kRate / kFileRate), 2)
            << name << ": the converter's last frames";
        const std::atomic<bool> cancelled = false;
        // The streamed player's measure and the decoder must agree to the frame, or a track would
        // end at a different place than its decoded copy.
        EXPECT_EQ(BVJuceHelper::measureFrames(path, cancelled), frames) << name << " streamed";

        BVSynthItem item(path, 1, 1, BVSynthItem::kNoGroup, false);
        BVSynthesizer synth;
        ASSERT_TRUE(load(synth, item)) << name;
        synth.play(&item);
        const Sound mix = Sound::pull(static_cast<int>(frames * (1.0 * kRate / kFileRate)));
        const int tail = kRate / 20;
        // Listens to the 50 ms that end 50 ms before the end, so the last moments, where the codec
        // fades, do not count. In the hit of 0.1 s that is about its first half.
        EXPECT_NEAR(mix.slice(mix.frames() - 2 * tail, mix.frames() - tail).levelAt(440), 0.5f, 0.05f)
            << name << " keeps its tail";
        // Empties the mix before the next case, whose level is measured from its first frames on.
        Sound::pull(kSettle);
    }
}

TEST_P(FilesTest, AStreamThatClaimsHoursEndsWithItsSound) {
    constexpr double kLastBlockSeconds = 2048.0 / 44100;
    // An MP3 count past what its reader can hold is dropped, and the length is taken from the bytes.
    const std::pair<std::string, std::uint32_t> claims[] = {
        {"flac", 0xfffffff0}, {"ogg", 0xfffffff0}, {"mp3", 50'000'000}};
    for (const auto& [format, claim] : claims) {
        const std::string path = encode(stereo, format);
        const std::string honest = readFile(path);
        double honestSeconds = 0;
        {
            // Lives in a scope of its own, so that the player is gone before its file is
            // overwritten.
            const auto player = BVStreamedPlayer::createUnique(path);
            honestSeconds = player->getLengthInSeconds();
            ASSERT_TRUE(waitUntil([&] { return player->isLengthMeasured(); })) << format;
            // Measuring an honest file must not change the length that its header gave.
            EXPECT_EQ(player->getLengthInSeconds(), honestSeconds) << format << " is honest";
        }
        writeFile(path, support::claimingFrames(honest, format, claim));
        const auto player = BVStreamedPlayer::createUnique(path);
        player->play();
        // Measured while it plays, or before: either way it goes on from where it was.
        Sound::pullSeconds(0.5);
        ASSERT_TRUE(waitUntil([&] { return player->isLengthMeasured(); })) << format;
        EXPECT_NEAR(player->getLengthInSeconds(), honestSeconds, kLastBlockSeconds) << format;
        EXPECT_TRUE(player->isPlaying()) << format;
        // Starts at least 0.5 s into the sound, so its first second is still tone. From 1.6 s on
        // it is past 2.1 s of a two-second file, where silence is due and the player must have
        // stopped by itself.
        const Sound rest = Sound::pullSeconds(2);
        EXPECT_NEAR(rest.slice(0, kRate).channel(0).levelAt(440), 0.5f, 0.04f) << format;
        EXPECT_TRUE(rest.slice(static_cast<int>(1.6 * kRate)).isSilent()) << format;
        EXPECT_FALSE(player->isPlaying()) << format << " plays on in silence";
    }
}

TEST_P(FilesTest, AHitAfterALongRestIsKept) {
    // Small enough to be read whole at once, and quiet long enough to pass for a made-up tail.
    Sound rest = Sound::constant(0, 6 * kRate);
    rest.append(Sound::tone(1000, 0.05, 0.5f));
    for (const std::string format : {"wav", "flac", "ogg", "mp3"}) {
        // Dither would fill the six seconds with noise, and the rest would no longer be exact
        // silence.
        const std::string path = encodeUndithered(rest, format);
        BVSynthItem item(path, 1, 1, BVSynthItem::kNoGroup, false);
        BVSynthesizer synth;
        ASSERT_TRUE(load(synth, item)) << format;
        synth.play(&item);
        const Sound mix = Sound::pullSeconds(6.2);
        // Stops short of the hit, because a lossy codec can spread it slightly ahead of its place.
        EXPECT_TRUE(mix.slice(0, 6 * kRate - kSettle).isSilent()) << format;
        EXPECT_GT(mix.slice(6 * kRate).peak(), 0.3f) << format;
    }
}

TEST_P(FilesTest, AFlacOfUnknownLengthOrOfLongSilenceIsWhole) {
    // Blocks of 65535 frames pack silence at some 4000 frames a byte, as only a non-subset stream may.
    const std::string wide = dataPath("wide.flac");
    const auto [status, output] = support::runCommand(
        "sox -V1 -D '" + save(Sound::constant(0, 50 * kRate)) +
        "' -b 16 -t wav - | flac --silent --lax --blocksize=65535 --no-padding --no-seektable -o '" + wide +
        "' -");
    ASSERT_EQ(status, 0) << output;
    // Makes sure that the encoder really packed the silence this tightly; with an ordinary ratio
    // the checks below would prove nothing.
    ASSERT_GT(50 * kRate / std::filesystem::file_size(wide), 2048u);
    // As an encoder writes it to a pipe, where it cannot go back to write the length.
    const std::string unknown = dataPath("unknown.flac");
    // The pipe into cat matters: given a file as its output, flac could go back and fill in the
    // length.
    ASSERT_EQ(support::runCommand("sox -V1 '" + save(stereo) +
                                  "' -b 16 -t wav - | flac --silent -c - | cat > '" + unknown + "'")
                  .status,
              0);
    for (const auto& [path, seconds] : {std::pair{wide, 50.0}, {unknown, 2.0}}) {
        // 50 seconds stay below the limit of a one-shot, so both uses must give the whole length.
        for (const Use use : {Use::OneShot, Use::WholeFile}) {
            const auto buffer = BVAudioBuffer::create(path, Layout::PerChannel, use);
            ASSERT_TRUE(buffer->loadSync()) << path;
            EXPECT_NEAR(buffer->getLenghtInSeconds(), seconds, 0.01) << path;
        }
    }
}

TEST_P(FilesTest, ATakeIsTheMixToSixteenBits) {
    const auto track = BVStreamedPlayer::createUnique(save(stereo));
    BVSynthItem item(save(Sound::tone(1500, 1, 0.3f)), 1, 1, BVSynthItem::kNoGroup, false);
    BVSynthesizer synth;
    ASSERT_TRUE(load(synth, item));
    const std::string path = dataPath("take.flac");
    // The recorder has to replace a file that is already there, not add to it.
    writeFile(path, "an older take");
    track->play();
    // Brings the track past its ramp, so the recording starts in the middle of steady sound.
    Sound::pull(kSettle);

    BVOutputRecorder recorder;
    recorder.startCapturing(path, BVAudioFormat::FLAC);
    EXPECT_TRUE(recorder.isRecording());
    synth.play(&item);
    // Longer than what is left of the track, so the take also covers its end and the silence after
    // it.
    const Sound mix = Sound::pullSeconds(2.5);
    recorder.stopCapturing();
    EXPECT_FALSE(recorder.isRecording());
    // Blocks after the stop must not reach the file; the comparison with the mix below would show
    // them.
    Sound::pull(kSettle);

    EXPECT_EQ(support::runCommand("flac --test " + path).status, 0);
    const Sound take = Sound::read(path);
    EXPECT_EQ(take.sampleRate, kRate);
    EXPECT_GT(take.slice(0, kRate).levelAt(1500), 0.25f);
    // Rounding to 16 bits costs at most one step; the extra hundredth allows for float arithmetic.
    EXPECT_LE(take.differenceFrom(mix), kOneBit * 1.01f);
}

TEST_P(FilesTest, ARecorderThatCannotWriteSaysSoAndOneThatIsDestroyedFinishesItsFile) {
    auto recorder = std::make_unique<BVOutputRecorder>();
    for (const auto& [name, format] : {std::pair{"no/folder.flac", 0}, {"unknown format", 1}}) {
        // Returns true even though no file can be written; isRecording() is what tells the truth.
        EXPECT_TRUE(recorder->startCapturing(dataPath(name), static_cast<BVAudioFormat::FORMAT>(format)));
        EXPECT_FALSE(recorder->isRecording()) << name;
        // A recorder that failed to open its file must still bear the blocks that go by.
        Sound::pull(kSettle);
        recorder->stopCapturing();
    }
    recorder->startCapturing(dataPath("take.wav"), BVAudioFormat::WAV);
    Sound::pull(1000);
    // Destroyed while it records: the file must be complete with its 1000 frames, and the next
    // 1000 must not look for the recorder.
    recorder.reset();
    Sound::pull(1000);
    EXPECT_EQ(Sound::read(dataPath("take.wav")).frames(), 1000);
}

FOR_EACH_BACK_END(FilesTest);

class AudioBufferTest : public AudioTest {
protected:
    void SetUp() override { startAudio(); }

    const Sound sound = Sound::combine({Sound::tone(440, 1, 0.5f, 44100), Sound::tone(700, 1, 0.25f, 44100)});
};

TEST_F(AudioBufferTest, HoldsTheSamplesInEitherLayout) {
    const auto buffer = BVAudioBuffer::create(save(sound), Layout::Interleaved);
    ASSERT_TRUE(buffer->loadSync());
    EXPECT_EQ(buffer->getLenghtInSeconds(), 1);
    BVAudioBuffer::SampleBuffer& samples = *buffer->getSampleBuffer();
    // Interleaved samples lie at 2 * frame + channel in a single block, so this is the last sample
    // of the right channel, and there is no second block.
    EXPECT_EQ(samples.getBlock(0)[2 * 44099 + 1], sound.right()[44099]);
    EXPECT_EQ(samples.getBlock(1), nullptr);

    // Rearranges the samples in place: afterwards each channel has its own block.
    samples.setChannelLayout(Layout::PerChannel);
    EXPECT_EQ(std::vector(samples.getBlock(0), samples.getBlock(0) + 44100), sound.left());
    EXPECT_EQ(std::vector(samples.getBlock(1), samples.getBlock(1) + 44100), sound.right());

    // Taken before unload(), which drops the buffer's own hold on the samples but keeps the frame
    // count.
    const auto shared = buffer->shareSampleBuffer();
    buffer->unload();
    EXPECT_FALSE(buffer->isLoaded());
    EXPECT_EQ(buffer->getSampleCount(), 44100);
    EXPECT_EQ(shared->at(7, 1), sound.right()[7]) << "whoever plays the samples keeps them";
}

TEST_F(AudioBufferTest, AOneShotIsCutToAMinuteAndAWholeFileIsNot) {
    // Hides the fixture's kRate, so the counts below are in 8000 frames a second, which also keeps
    // the long file small.
    constexpr int kRate = 8000;
    // One second over the limit, so the cut shows as exactly 8000 missing frames.
    const std::string path = save(Sound::tone(440, BVAudioBuffer::kLongestOneShotSeconds + 1, 0.5f, kRate));
    const auto oneShot = BVAudioBuffer::create(path, Layout::Interleaved, Use::OneShot);
    ASSERT_TRUE(oneShot->loadSync());
    EXPECT_EQ(oneShot->getSampleCount(), BVAudioBuffer::kLongestOneShotSeconds * kRate);
    const auto whole = BVAudioBuffer::create(path, Layout::Interleaved, Use::WholeFile);
    ASSERT_TRUE(whole->loadSync());
    EXPECT_EQ(whole->getSampleCount(), (BVAudioBuffer::kLongestOneShotSeconds + 1) * kRate);
}

TEST_F(AudioBufferTest, AOneShotIsDecodedAtItsRateWithinItsKitsBudget) {
    const Sound other = Sound::tone(1500, 1, 0.5f, 96000);
    const std::string wide = save(Sound::combine(
        {Sound::tone(440, 1, 0.5f, 96000), Sound::tone(700, 1, 0.25f, 96000), other, other, other, other}));
    // What one second costs once it is stereo floats at kRate. The file itself has six channels at
    // 96000, so the budget below fits only if the converted sound is what is charged.
    constexpr std::size_t kStereoSecond = kRate * 2 * sizeof(float);
    const auto budget = BVSoundBudget::create(kStereoSecond * 3 / 2);
    const auto load = [&] {
        auto buffer = BVAudioBuffer::create(wide, Layout::PerChannel, Use::OneShot, {kRate, budget});
        buffer->loadSync();
        return buffer;
    };
    auto first = load();
    ASSERT_TRUE(first->isLoaded());
    EXPECT_EQ(first->getSampleRate(), kRate);
    EXPECT_EQ(first->getChannelCount(), 2);
    EXPECT_NEAR(first->getSampleCount(), kRate, 2);
    const BVAudioBuffer::SampleBuffer& samples = *first->getSampleBuffer();
    const Sound heard = Sound::combine({{{std::vector(samples.getBlock(0), samples.getBlock(0) + kRate)}},
                                        {{std::vector(samples.getBlock(1), samples.getBlock(1) + kRate)}}});
    // The middle half avoids the edges of the conversion. Frames left at 96000 a second but
    // labelled kRate would give a wrong pitch.
    EXPECT_NEAR(heard.slice(kRate / 4, kRate * 3 / 4).pitch(), 440, 0.1);
    EXPECT_NEAR(heard.slice(kRate / 4, kRate * 3 / 4).channel(1).levelAt(700), 0.25f, 0.005f);

    // The budget holds one and a half seconds: the first load took one, this one gets the
    // remaining half, and the third gets nothing.
    const auto cut = load();
    EXPECT_NEAR(cut->getSampleCount(), kRate / 2, kRate / 100) << "the start of what goes past the budget";
    EXPECT_FALSE(load()->isLoaded()) << "nothing of what comes after";
    // Frees one second while the cut sample keeps its half, so exactly one more whole sound fits.
    first.reset();
    EXPECT_NEAR(load()->getSampleCount(), kRate, 2) << "what an unloaded sample held is free again";

    // Too little for a hit is a click, and is left out.
    for (const auto& [room, loads] : {std::pair{kStereoSecond / 200, false}, {kStereoSecond / 50, true}}) {
        // A two-hundredth of a second, 5 ms, is refused as too short, and a fiftieth, 20 ms, is
        // accepted.
        const auto tight = BVAudioBuffer::create(wide, Layout::PerChannel, Use::OneShot,
                                                 {kRate, BVSoundBudget::create(room)});
        EXPECT_EQ(tight->loadSync(), loads) << room;
    }
}

TEST_F(AudioBufferTest, AFileThatClaimsHalfAnHourTakesTheMemoryOfWhatItHolds) {
    // Two seconds, so that the claim is in a page of its own, which its reader believes.
    const std::string path = dataPath("claims.ogg");
    Sound twoSeconds = sound;
    twoSeconds.append(sound);
    ASSERT_TRUE(support::encodeFile(save(twoSeconds), "ogg", path));
    ASSERT_LT(std::filesystem::file_size(path), 12'000u);
    writeFile(path, support::claimingFrames(readFile(path), "ogg", 30 * 60 * 44100));
    // The limit set below holds for a whole process and would starve the tests that follow.
    const int status = runInOwnProcess([&] {
        // Room for the two seconds that it holds many times over, and not for the 180 MB that it claims.
        constexpr rlim_t kRoomBytes = 64 << 20;
        std::size_t pages = 0;
        // The first number in statm is the size of the whole address space in pages, which is what
        // RLIMIT_AS limits. Only with that added does the cap leave 64 MiB of new room.
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit capped{.rlim_cur = pages * ::sysconf(_SC_PAGESIZE) + kRoomBytes,
                            .rlim_max = RLIM_INFINITY};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &capped), 0);
        const auto buffer = BVAudioBuffer::create(path, Layout::PerChannel, Use::WholeFile);
        ASSERT_TRUE(buffer->loadSync());
        EXPECT_NEAR(buffer->getSampleCount(), 2 * 44100, 2048);
    });
    EXPECT_EQ(status, 0);
}

TEST_F(AudioBufferTest, AFailedLoadIsReportedAndAnAbandonedOneIsNot) {
    // The buffer is a temporary that dies at the end of this statement, so its callback must never
    // run.
    BVAudioBuffer::create(save(sound), Layout::Interleaved)->loadAsync([](bool) { ADD_FAILURE(); });
    const auto buffer = BVAudioBuffer::create("assets/missing.wav", Layout::Interleaved);
    std::optional<bool> loaded;
    buffer->loadAsync([&](bool ok) { loaded = ok; });
    EXPECT_TRUE(buffer->isLoading());
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded || buffer->isLoaded() || buffer->isLoading());
    // Loading another ten seconds gives the abandoned load time to finish, so that a stray
    // callback would come before the test ends.
    loadPlayer(save(Sound::tone(440, 10)));
}

TEST_F(AudioBufferTest, ARangeIsWrittenInEachFormatOrNotAtAll) {
    const auto buffer = BVAudioBuffer::create(save(sound), Layout::Interleaved);
    ASSERT_TRUE(buffer->loadSync());
    const engine::RefPtr<BVWaveformRange> range = engine::create<BVWaveformRange>();
    // The end lies beyond the 44100 frames there are and must be cut to them: the files are
    // compared with everything from frame 10000 on.
    range->setup(10000, 99999);

    const std::tuple<BVAudioFormat::FORMAT, std::string, float> cases[] = {
        {BVAudioFormat::FLAC, "part.flac", 2 * kOneBit},
        {BVAudioFormat::WAV, "part.wav", 2 * kOneBit},
        {BVAudioFormat::OGG, "part.ogg", 0.15f}};
    for (const auto& [format, name, tolerance] : cases) {
        EXPECT_TRUE(BVAudioWriter::write(buffer.get(), range.get(), dataPath(name), format));
        // Refused for its format, on the path just written. The file is read only afterwards, so a
        // refusal that emptied or removed it would fail the comparison.
        EXPECT_FALSE(
            BVAudioWriter::write(buffer.get(), range.get(), dataPath(name), BVAudioFormat::FORMAT{1}));
        EXPECT_LE(Sound::read(dataPath(name)).differenceFrom(sound.slice(10000)), tolerance) << name;
    }
}

}  // namespace
