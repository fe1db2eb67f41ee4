#pragma once

#include <compare>
#include <vector>

#include "Sound.h"

namespace mixer {

/// One sine wave of a note.
struct Partial {
    double ratio = 1;  ///< of the note's pitch
    double amplitude = 1;
    double decay = 0;  ///< per second
};

/// Pitches that are struck together and held for the same time.
struct Chord {
    double seconds = 0;
    bool muted = false;
    std::vector<int> keys;  ///< MIDI note numbers

    auto operator<=>(const Chord&) const = default;
};

/// A pitched instrument as a sum of decaying partials, played through an amplifier.
struct Instrument {
    double attack = 0;   ///< seconds
    double release = 0;  ///< seconds
    double strum = 0;    ///< seconds from one key of a chord to the next
    double detune = 0;   ///< cents between the left and the right channel
    double drive = 0;    ///< gain into the amplifier's saturation; 0 is clean
    double lowCut = 0;   ///< Hz
    double cutoff = 0;   ///< Hz
    std::vector<Partial> partials;

    /// Every chord comes out at a loudness of 0 dB, whatever its register and number of keys.
    Sound play(const Chord& chord) const;
};

}  // namespace mixer
