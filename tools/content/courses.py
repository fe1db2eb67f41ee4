"""Turns a course's drum grids into its lessons, backing tracks and preview."""

import itertools
import zipfile
from collections import namedtuple

import kits
import songs
import studio
from sources import BEATS_PER_BAR, cells, to_json

Hit = namedtuple("Hit", "beat pad")
# `backing` is the song under a dynamic lesson, None under a static one.
Lesson = namedtuple("Lesson", "hits bar_count backing")

# The lesson clock starts on the first beat of the count-in.
COUNT_IN_BEATS = BEATS_PER_BAR
# Lifts the kit's samples to stand in front of the band in a preview, in dB.
PREVIEW_DRUM_LEVEL = 36


class Course:
    def __init__(self, content, source):
        self.source = source
        self._content = content
        self._bpm = source.positive("bpm")
        if self._bpm % 1:
            raise source.error("'bpm' must be a whole number, which is all that the metronome counts")
        self.lessons = [self._parse_lesson(text) for text in source.section("lessons").values()]
        if not self.lessons:
            raise source.error("[lessons] is empty")

    def _parse_bar(self, name):
        hits = []
        for drum, grid in self.source.section(f"bar {name}").items():
            if drum not in kits.PADS or not grid or set(grid) - set("x."):
                raise self.source.error(f"[bar {name}]: '{drum} = {grid}' is no drum with a grid of x and .")
            hits += [Hit(beat, kits.PADS[drum]) for beat, _, symbol in cells([grid]) if symbol == "x"]
        hits.sort()
        for beat, together in itertools.groupby(hits, lambda hit: hit.beat):
            drums = [kits.DRUMS[hit.pad - 1] for hit in together]
            self._check_playable(drums, f"[bar {name}], beat {float(beat + 1):g}")
        return hits

    def _check_playable(self, drums, place):
        if len(drums) > 1 and self.source.flag("one_pointer"):
            raise self.source.error(f"{place}: one pointer cannot hit two drums at once")
        if len({drum.lane for drum in drums}) < len(drums):
            raise self.source.error(f"{place}: the grid cannot show two drums in one lane")

    def _parse_lesson(self, text):
        words = self.source.expand(text)
        bars = list(itertools.takewhile(lambda word: word != "over", words))
        form = words[len(bars) + 1:]
        hits = [Hit(number * BEATS_PER_BAR + hit.beat, hit.pad)
                for number, name in enumerate(bars) for hit in self._parse_bar(name)]
        if not hits:
            raise self.source.error(f"there is nothing to play in '{text}'")
        backing = None
        if form:
            track = self._content.item("track", self.source["song"])
            backing = songs.Song(self._content, track, form, self._bpm)
            if backing.bar_count != len(bars):
                raise self.source.error(f"'{text}' has {len(bars)} bars over {backing.bar_count} of music")
        return Lesson(hits, len(bars), backing)

    def _seconds(self, beats):
        return round(float(beats) * 60 / self._bpm, 6)

    def document(self):
        """The lessons document, as the app reads it."""
        def clock(beat):
            return self._seconds(COUNT_IN_BEATS + beat)

        return {"classes": [{
            "steps": [{"pad": hit.pad, "time": clock(hit.beat)} for hit in lesson.hits],
            "duration": clock(lesson.bar_count * BEATS_PER_BAR),
            "isDynamic": lesson.backing is not None,
        } for lesson in self.lessons]}

    def package(self, desk):
        # The app plays class_1.ogg for the first dynamic lesson, and takes class_0.ogg as the sign of a
        # finished download; so that one comes last, and holds only the count-in.
        backings = [lesson.backing for lesson in self.lessons if lesson.backing]
        entries = {f"class_{number}.ogg": songs.play_along(desk, song, self._bpm)
                   for number, song in enumerate(backings, 1)}
        if self.source.flag("first_open"):
            entries["class.json"] = to_json(self.document())
        count_in = [*songs.count_in(desk, self._bpm), songs.master(kits.LOUDNESS_SECONDS)]
        return {**entries, "class_0.ogg": desk.render(count_in, songs.QUALITY)}

    def preview(self, desk, kit_package):
        """A seamless loop of the course's groove, on its kit, with the band."""
        loop = self._parse_lesson(self.source["preview"])
        if not loop.backing:
            raise self.source.error("the preview must be played 'over' sections of the song")
        with zipfile.ZipFile(kit_package) as archive:
            samples = {pad: desk.decode(archive.extract(kits.sample_name(pad), desk.scratch))
                       for pad in sorted({hit.pad for hit in loop.hits})}
        drums = [studio.sample(samples[hit.pad], self._seconds(hit.beat), PREVIEW_DRUM_LEVEL,
                               seconds=self._ring_seconds(hit, loop.hits)) for hit in loop.hits]
        seconds = loop.backing.seconds()
        score = [*drums, *loop.backing.score(0), f"loop {seconds}", songs.master(seconds)]
        return desk.render(score, songs.QUALITY)

    def _ring_seconds(self, hit, hits):
        """An open hi-hat rings until it is closed."""
        if hit.pad == kits.PADS["hhopen"]:
            for later in hits:
                if later.beat > hit.beat and later.pad == kits.PADS["hhclose"]:
                    return self._seconds(later.beat - hit.beat)
        return studio.WHOLE_SAMPLE
