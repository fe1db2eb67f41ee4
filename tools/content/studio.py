"""Makes sound: sox decodes and encodes, content_mixer plays scores (mixer/main.cpp has their format)."""

import subprocess
from pathlib import Path

from sources import ContentError

RATE = "48000"
RAW = ["-t", "f32", "-r", RATE, "-c", "2"]
# Repeatable output, no dither, errors only.
SOX = ["sox", "-R", "-D", "-V1"]
WHOLE_SAMPLE = 60


def run(command, **streams):
    result = subprocess.run(command, stderr=subprocess.PIPE, **streams)
    if result.returncode != 0:
        raise ContentError(result.stderr.decode(errors="replace").strip() or f"{command[0]} failed")


class Studio:
    def __init__(self, content, mixer, scratch):
        self.content = content
        self._mixer = mixer
        self.scratch = Path(scratch)
        self._decoded = {}

    def decode(self, path, effects=()):
        """A raw file for the mixer, of a sound file after these sox effects."""
        key = (path, *effects)
        if key not in self._decoded:
            raw = self._decoded[key] = self.scratch / f"{len(self._decoded)}.raw"
            # Sox clips between effects, so they get headroom; the mixer sets the final level.
            run([*SOX, "-v", "0.25", str(path), *RAW, str(raw), *effects])
        return self._decoded[key]

    def library_sample(self, name, effects=()):
        """Decodes `library/File` of the installed sample packages."""
        library, _, file = name.partition("/")
        folder = Path(self.content.table("samples").value("libraries", library))
        found = [path for path in (folder / f"{file}.wav", folder / f"{file}.flac") if path.exists()]
        if not found:
            raise ContentError(f"there is no sample '{file}' in {folder}")
        return self.decode(found[0], effects)

    def render(self, score, quality):
        """The Ogg Vorbis file of a score, a list of mixer commands."""
        mix, encoded = self.scratch / "mix.raw", self.scratch / "mix.ogg"
        with mix.open("wb") as output:
            run([self._mixer], input="\n".join(score).encode(), stdout=output)
        run([*SOX, *RAW, str(mix), "-C", str(quality), "--comment", "", str(encoded)])
        return encoded.read_bytes()


def sample(raw, start=0, level=0, pan=0, send=0, seconds=WHOLE_SAMPLE):
    return f'sample {start} {level} {pan} {send} "{raw}" {seconds}'
