#!/usr/bin/env python3
"""Synthesises the sound effects that a configuration lists: make_sfx.py SFX_JSON OUTPUT_FOLDER."""

import json
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 48000
# The sampler fades every sound in over 256 frames. Starting halfway up leaves a click its edge.
LEAD_IN_FRAMES = 128
STRIKE_FRAMES = 24
FADE_OUT_FRAMES = 480
DECAYS_TO_SILENCE = 7

# What is struck, as its modes: (frequency ratio, amplitude, seconds to decay by 1/e).
WOOD_BLOCK = [(1.0, 1.0, 0.016), (1.58, 0.5, 0.009), (2.71, 0.35, 0.005), (4.3, 0.2, 0.002)]
RATCHET = [(1.0, 1.0, 0.005), (2.4, 0.4, 0.002)]
MARIMBA = [(1.0, 1.0, 0.16), (3.93, 0.3, 0.04), (9.2, 0.08, 0.012)]
CHIME = [(1.0, 1.0, 0.28), (2.0, 0.25, 0.16), (3.01, 0.12, 0.09), (5.4, 0.06, 0.03)]

# Notes are MIDI numbers.
G3, BB3, D4, C5, E5, G5, C6, E6, G6 = 55, 58, 62, 72, 76, 79, 84, 88, 91

# The counter runs for two seconds at the most, and stops the sound when it ends sooner.
COUNT_TICKS = 40
COUNT_SECONDS = 2.0

# name: (peak level, what is struck, [(seconds, note)])
EFFECTS = {
    "metronome_tick": (0.5, WOOD_BLOCK, [(0, C6)]),
    "metronome_one_tick": (0.7, WOOD_BLOCK, [(0, G6)]),
    "percent_count": (0.2, RATCHET,
                      [(COUNT_SECONDS * n / COUNT_TICKS, E6 + 7 * n / COUNT_TICKS) for n in range(COUNT_TICKS)]),
    "score_good": (0.45, CHIME, [(0, G5), (0.08, C6), (0.16, E6)]),
    "score_bad": (0.45, MARIMBA, [(0, D4), (0.16, BB3), (0.32, G3)]),
    "lessons_passed": (0.55, CHIME, [(0, C5), (0.11, E5), (0.22, G5), (0.33, C6), (0.55, G5),
                                     (0.66, C5), (0.66, C6), (0.67, E6), (0.68, G6)]),
}


def strike(samples, start, note, modes):
    pitch = 440 * 2 ** ((note - 69) / 12)
    for ratio, amplitude, decay in modes:
        turn = 2 * math.pi * pitch * ratio / RATE
        for n in range(int(decay * DECAYS_TO_SILENCE * RATE)):
            envelope = min(1, n / STRIKE_FRAMES) * math.exp(-n / (decay * RATE))
            samples[start + n] += amplitude * envelope * math.sin(turn * n)


def synthesise(level, modes, hits):
    starts = [LEAD_IN_FRAMES + int(seconds * RATE) for seconds, _ in hits]
    ring = int(max(decay for _, _, decay in modes) * DECAYS_TO_SILENCE * RATE)
    samples = [0.0] * (max(starts) + ring)
    for start, (_, note) in zip(starts, hits):
        strike(samples, start, note, modes)
    gain = level / max(map(abs, samples))
    return [sample * gain * min(1, (len(samples) - n) / FADE_OUT_FRAMES) for n, sample in enumerate(samples)]


def write_wav(path, samples):
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"<{len(samples)}h", *(round(sample * 32767) for sample in samples)))


def main(config, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name in json.loads(config.read_text())["files"]:
        write_wav(folder / name, synthesise(*EFFECTS[Path(name).stem]))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
