"""Builds a kit's sound package: fifteen levelled samples and the pad file."""

from collections import namedtuple

import studio
from sources import to_json

Drum = namedtuple("Drum", "name lane colour loudness pan")

# In pad order. Loudness is in dB over the start of a hit, which makes all kits equally loud drum by drum;
# the pan is as heard from the drummer's seat.
DRUMS = [
    Drum("crash1", "cymbals", "orange", -18, -0.35),
    Drum("splash", "cymbals", "orange", -20, -0.1),
    Drum("crash2", "cymbals", "orange", -18, 0.25),
    Drum("ride", "cymbals", "orange", -23, 0.35),
    Drum("bell", "cymbals", "orange", -21, 0.35),
    Drum("floor", "toms", "green", -16, 0.35),
    Drum("tom1", "toms", "green", -16, -0.25),
    Drum("tom2", "toms", "green", -16, 0),
    Drum("tom3", "toms", "green", -16, 0.2),
    Drum("hhopen", "cymbals", "orange", -21, -0.3),
    Drum("hhclose", "cymbals", "orange", -25, -0.3),
    Drum("rimshot", "snare", "pink", -19, -0.05),
    Drum("snare", "snare", "pink", -17, -0.05),
    Drum("kick1", "kicks", "blue", -17, 0),
    Drum("kick2", "kicks", "blue", -17, 0),
]
PADS = {drum.name: number for number, drum in enumerate(DRUMS, 1)}
HI_HATS = ("hhopen", "hhclose")
HI_HAT_GROUP = 1
NO_GROUP = -1

LOUDNESS_SECONDS = 0.2
# Leaves room for a second drum and a track before the output clips.
CEILING = -4
QUALITY = 6
# The share of a kit's room that a lane gets: a wet kick is mud.
ROOM_SHARE = {"cymbals": 0.6, "toms": 1, "snare": 1, "kicks": 0.35}


def sample_name(pad):
    return f"pad{pad}.ogg"


def drum_score(kit, drum, desk):
    send = float(kit.get("room_level", 0)) * ROOM_SHARE[drum.lane]
    score = []
    for layer in kit.value("drums", drum.name).split(" + "):
        name, *effects = layer.split()
        score.append(studio.sample(desk.library_sample(name, effects), pan=drum.pan, send=send))
    if send > 0:
        score.append(f"room {kit.positive('room_seconds')}")
    loudness = drum.loudness + float(kit.sections.get("trim", drum.name, fallback=0))
    return [*score, f"master {loudness} {LOUDNESS_SECONDS} {CEILING}", "trim"]


def pad_file():
    return {
        f"pad{PADS[drum.name]}": {
            "type": drum.name,
            "color": drum.colour,
            "group": HI_HAT_GROUP if drum.name in HI_HATS else NO_GROUP,
        }
        for drum in DRUMS
    }


def package(kit, desk):
    entries = {sample_name(pad): desk.render(drum_score(kit, drum, desk), QUALITY)
               for pad, drum in enumerate(DRUMS, 1)}
    return {**entries, "config.json": to_json(pad_file())}
