// Renders the score on standard input to raw stereo floats on standard output. A score has one command a
// line, carried out in order; times are in seconds and levels in dB.
//
//   instrument NAME ATTACK RELEASE STRUM DETUNE DRIVE LOWCUT CUTOFF (RATIO AMPLITUDE DECAY)...
//   chord START LEVEL PAN SEND INSTRUMENT SECONDS MUTED KEY...
//   sample START LEVEL PAN SEND "FILE" SECONDS     a raw sound, without the silence before its attack
//   room SECONDS                                   adds the reverberation of everything sent so far
//   loop SECONDS                                   wraps the tail around to the start
//   master LOUDNESS SECONDS CEILING                sets the loudness of the first SECONDS, limits peaks
//   trim                                           drops the inaudible tail

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Instrument.h"
#include "Sound.h"

namespace mixer {
namespace {

constexpr double kChokeSeconds = 0.02;
constexpr double kRumbleHertz = 22;
constexpr double kLongSongSeconds = 300;

template <typename T = double>
T next(std::istream& line) {
    T value;
    if (!(line >> value)) throw std::runtime_error("an argument is missing");
    return value;
}

struct Placement {
    explicit Placement(std::istream& line)
        : start(framesIn(next(line))),
          gain(gainOf(next(line))),
          pan(next<float>(line)),
          send(next<float>(line)) {}

    size_t start;
    float gain;
    float pan;
    float send;  ///< the share that goes to the room
};

class Desk {
public:
    Desk() {
        // Untouched memory is free; copying a song each time it outgrows its buffer is not.
        _mix.reserve(framesIn(kLongSongSeconds));
        _sent.reserve(framesIn(kLongSongSeconds));
    }

    void run(std::istream& line) {
        const auto command = next<std::string>(line);
        if (command == "instrument") return defineInstrument(line);
        if (command == "chord") return playChord(line);
        if (command == "sample") return playSample(line);
        if (command == "room") return addTo(_mix, reverberate(_sent, next(line)), 0, 1);
        if (command == "loop") return wrapAround(_mix, framesIn(next(line)));
        if (command == "master") return master(line);
        if (command == "trim") return trimEnd(_mix);
        throw std::runtime_error("unknown command");
    }

    const Sound& mix() const { return _mix; }

private:
    void defineInstrument(std::istream& line) {
        Instrument& instrument = _instruments[next<std::string>(line)];
        instrument = {next(line), next(line), next(line), next(line), next(line), next(line), next(line), {}};
        for (Partial partial; line >> partial.ratio >> partial.amplitude >> partial.decay;) {
            instrument.partials.push_back(partial);
        }
    }

    void playChord(std::istream& line) {
        const Placement placement(line);
        const auto name = next<std::string>(line);
        Chord chord{next(line), next<bool>(line), {}};
        for (int key; line >> key;) chord.keys.push_back(key);

        Sound& sound = _chords[{name, chord}];
        if (sound.empty()) sound = _instruments.at(name).play(chord);
        place(sound, placement);
    }

    void playSample(std::istream& line) {
        const Placement placement(line);
        std::string path;
        line >> std::quoted(path);
        Sound sound = readSound(path);
        trimStart(sound);
        cutOff(sound, std::min(sound.size(), framesIn(next(line))), framesIn(kChokeSeconds));
        place(sound, placement);
    }

    void place(const Sound& sound, const Placement& at) {
        addTo(_mix, sound, at.start, at.gain, at.pan);
        if (at.send > 0) addTo(_sent, sound, at.start, at.gain * at.send);
    }

    void master(std::istream& line) {
        const double loudness = next(line), seconds = next(line), ceiling = next(line);
        highPass(_mix, kRumbleHertz);
        setLoudness(_mix, loudness, framesIn(seconds));
        limitPeaks(_mix, gainOf(ceiling));
    }

    std::map<std::string, Instrument> _instruments;
    std::map<std::pair<std::string, Chord>, Sound> _chords;  ///< songs repeat themselves: play each once
    Sound _mix;
    Sound _sent;
};

}  // namespace
}  // namespace mixer

int main() {
    mixer::Desk desk;
    for (std::string text; std::getline(std::cin, text);) {
        try {
            std::istringstream line(text);
            desk.run(line);
        } catch (const std::exception& error) {
            std::cerr << "content_mixer: " << error.what() << ": " << text << '\n';
            return 1;
        }
    }
    const mixer::Sound& mix = desk.mix();
    return std::fwrite(mix.data(), sizeof(mixer::Frame), mix.size(), stdout) == mix.size() ? 0 : 1;
}
