"""Turns a track's chords and pattern grids into a score for the mixer. docs/content.md has the notation."""

import itertools
import math
import re
from collections import namedtuple
from fractions import Fraction

import studio
from sources import BEATS_PER_BAR, cells

Chord = namedtuple("Chord", "root intervals")

NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
# Semitones above the root of the third, the fifth, and any further notes.
QUALITIES = {
    "": (4, 7), "m": (3, 7), "sus4": (5, 7), "6": (4, 7, 9), "7": (4, 7, 10), "m7": (3, 7, 10),
    "maj7": (4, 7, 11), "9": (4, 7, 10, 14), "m9": (3, 7, 10, 14), "dim7": (3, 6, 9),
}
OCTAVE = 12
MIDDLE_C = 60
MINOR_SEVENTH = 10
FIXED_DEGREES = {"1": 0, "2": 2, "4": 5, "6": 9, "8": 12, "9": 14}

# In dB: offbeats are played softer than beats, as a player would, and muted strokes softer still.
OFFBEAT_LEVEL = -1.5
MUTED_LEVEL = -4
NOTE_GAP_SECONDS = 0.02
ROOM_SECONDS = 1.5
LOUDNESS = -16
CEILING = -2
QUALITY = 3


def pitch_class(name):
    return (NOTES[name[0]] + ACCIDENTALS[name[1:]]) % OCTAVE


def at_or_above(lowest, pitch):
    return lowest + (pitch - lowest) % OCTAVE


class Instrument:
    """A section of instruments.ini."""

    DEFAULTS = {"attack": 0.002, "release": 0.04, "strum": 0, "detune": 0, "drive": 0, "cutoff": 9000,
                "slope": 1, "pluck": 0, "decay": 0, "damping": 0, "pan": 0, "room": 0, "level": 0,
                "lowcut": 30, "lowest": 55, "harmonics": 24}

    def __init__(self, table, name):
        section = table.section(name)
        unknown = set(section) - set(self.DEFAULTS) - {"spectrum"}
        if unknown:
            raise table.error(f"[{name}] has no setting '{min(unknown)}'")
        self.name = name
        self.spectrum = section.get("spectrum", "")
        for key, default in self.DEFAULTS.items():
            setattr(self, key, float(section.get(key, default)))

    def partials(self):
        if self.spectrum:
            return [tuple(map(float, partial.split(":"))) for partial in self.spectrum.split()]
        # A string plucked at 1/n of its length lacks every nth harmonic.
        return [(n, n ** -self.slope * (math.sin(n * math.pi * self.pluck) if self.pluck else 1))
                for n in range(1, int(self.harmonics) + 1)]

    def definition(self):
        partials = (f"{ratio} {amplitude:.6f} {self.decay + self.damping * (ratio - 1):.4f}"
                    for ratio, amplitude in self.partials())
        return (f"instrument {self.name} {self.attack} {self.release} {self.strum} {self.detune} "
                f"{self.drive} {self.lowcut} {self.cutoff} {' '.join(partials)}")


class Song:
    """Sections of a track, played in the order of `form` at any tempo."""

    def __init__(self, content, track, form, bpm):
        self._track = track
        self._instruments = content.table("instruments")
        self._form = form
        self._beat_seconds = 60 / bpm
        self._signature = {name[0]: pitch_class(name) - NOTES[name[0]] for name in track.get("key").split()}
        self._changes = [(beat, self._parse_chord(name)) for beat, _, name in cells(self._bars(*form))]
        self.bar_count = len(self._bars(*form))

    def _bars(self, *sections):
        return [bar.split(",") for name in sections
                for bar in self._track.expand(self._track.value(name, "chords"))]

    def _parse_chord(self, name):
        match = re.fullmatch(r"([A-G][#b]?)(.*)", name)
        if not match or match[2] not in QUALITIES:
            raise self._track.error(f"'{name}' is not a chord that can be played")
        return Chord(pitch_class(match[1]), QUALITIES[match[2]])

    def _keys(self, symbol, beat, lowest):
        """The MIDI notes that a cell's symbol means at this beat."""
        index = max(i for i, (start, _) in enumerate(self._changes) if start <= beat)
        chord, following = self._changes[index][1], self._changes[(index + 1) % len(self._changes)][1]
        root = at_or_above(lowest, chord.root)
        third, fifth, seventh = (*chord.intervals, MINOR_SEVENTH)[:3]
        degrees = {**FIXED_DEGREES, "3": third, "5": fifth, "7": seventh, "0": third + OCTAVE}
        if symbol in degrees:
            return [root + degrees[symbol]]
        if symbol in "<>":
            return [at_or_above(lowest, following.root) + (-1 if symbol == "<" else 1)]
        if symbol in "pm":
            return [root, root + fifth, root + OCTAVE]
        if symbol in "xs":
            # Ninth chords leave the root to the bass.
            intervals = (0, *chord.intervals)[-4:]
            return sorted(at_or_above(lowest, chord.root + interval) for interval in intervals)
        if symbol.upper() in NOTES:
            natural = MIDDLE_C + NOTES[symbol.upper()] + (OCTAVE if symbol.isupper() else 0)
            return [natural + self._signature.get(symbol.upper(), 0)]
        raise self._track.error(f"'{symbol}' means nothing in a pattern")

    def _notes(self, pattern, bar_count):
        """[beat, length, symbol] of each note of a pattern that repeats for so many bars."""
        notes = []
        bars = itertools.islice(itertools.cycle(self._track.expand(pattern)), bar_count)
        for beat, length, symbol in cells(bars):
            if symbol == "-" and notes:
                notes[-1][1] += length
            else:
                notes.append([beat, length, symbol])
        return [note for note in notes if note[2] != "."]

    def _play(self, instrument, beat, length, symbol, first_beat):
        muted = symbol in "ms"
        level = instrument.level + (OFFBEAT_LEVEL if beat % 1 else 0) + (MUTED_LEVEL if muted else 0)
        keys = " ".join(map(str, self._keys(symbol, beat, int(instrument.lowest))))
        start = (first_beat + beat) * self._beat_seconds
        seconds = max(length * self._beat_seconds - NOTE_GAP_SECONDS, NOTE_GAP_SECONDS)
        return (f"chord {start} {level} {instrument.pan} {instrument.room} "
                f"{instrument.name} {seconds} {int(muted)} {keys}")

    def score(self, first_beat):
        band, score, start = {}, [], Fraction(0)
        for section in self._form:
            bar_count = len(self._bars(section))
            for name, pattern in self._track.section(section).items():
                if name == "chords":
                    continue
                if name not in band:
                    band[name] = Instrument(self._instruments, name)
                    score.append(band[name].definition())
                score += [self._play(band[name], start + beat, length, symbol, first_beat)
                          for beat, length, symbol in self._notes(pattern, bar_count)]
            start += bar_count * BEATS_PER_BAR
        return [*score, f"room {ROOM_SECONDS}"]

    def seconds(self, extra_bars=0):
        return (self.bar_count + extra_bars) * BEATS_PER_BAR * self._beat_seconds


def count_in(desk, bpm):
    """One bar of stick clicks, the first on the very first frame."""
    samples = desk.content.table("samples")
    name, *effects = samples.value("count-in", "click").split()
    click, level = desk.library_sample(name, effects), samples.value("count-in", "level")
    return [studio.sample(click, beat * 60 / bpm, level) for beat in range(BEATS_PER_BAR)]


def master(seconds):
    return f"master {LOUDNESS} {seconds} {CEILING}"


def play_along(desk, song, bpm):
    """The Ogg file of a song without drums, after its count-in."""
    score = [*count_in(desk, bpm), *song.score(BEATS_PER_BAR), master(song.seconds(extra_bars=1)), "trim"]
    return desk.render(score, QUALITY)


def track_audio(track, desk):
    bpm = track.positive("bpm")
    return play_along(desk, Song(desk.content, track, track.expand(track["form"]), bpm), bpm)
