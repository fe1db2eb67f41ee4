"""Checks the built demo content by its samples, the tools that make it, and the service that offers it.

Usage: content_test.py BUILD_DIR JAVA [unittest arguments]
"""

import array
import http.client
import io
import itertools
import json
import math
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path
from urllib.parse import urlsplit

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
BUILD, JAVA = Path(sys.argv[1]), sys.argv[2]
CATALOG = BUILD / "catalog"
RATE = 48000
DRUMS = "crash1 splash crash2 ride bell floor tom1 tom2 tom3 hhopen hhclose rimshot snare kick1 kick2".split()


def served(path):
    return (CATALOG / urlsplit(path).path.lstrip("/")).read_bytes()


def unzip(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {name: archive.read(name) for name in archive.namelist()}


def asset(name):
    with zipfile.ZipFile(BUILD / "app-package.zip") as package:
        return package.read(f"assets/initial/{name}")


def catalog():
    return json.loads(served("api/fetch"))


def decode(ogg):
    """The mean of the two channels."""
    command = ["sox", "-V1", "-t", "ogg", "-", "-t", "f32", "-c", "1", "-r", str(RATE), "-"]
    return array.array("f", subprocess.run(command, input=ogg, capture_output=True, check=True).stdout)


def peak(samples):
    return max(max(samples), -min(samples))


def decibels(samples):
    return 10 * math.log10(math.hypot(*samples) ** 2 / len(samples) + 1e-12)


def courses():
    """(record, lessons, package) of each course in the catalog and in the app package."""
    for record in catalog()["classes"]:
        lessons = json.loads(served(f"api/classes/{record['id']}/lessons"))["classes"]
        yield record, lessons, unzip(served(f"public/classes/{record['id']}/package.zip"))
    for record in json.loads(asset("fo/fo.json"))["classes"]:
        package = unzip(asset(f"fo/{record['name'].upper()}.zip"))
        yield record, json.loads(package["class.json"])["classes"], package


class ContentTest(unittest.TestCase):
    def assert_in_time(self, sound, bpm):
        """Four clicks count in from the first frame, and the band then marks every bar to the end."""
        beat, window = 60 / bpm * RATE, RATE // 200
        for number in range(4):
            start = round(number * beat)
            self.assertGreater(peak(sound[start:start + window]), 0.1, f"click {number}")
            self.assertLess(peak(sound[start + round(beat) - window * 4:start + round(beat) - window]), 0.02)
        bars = [round(number * beat) for number in range(4, int(len(sound) / beat) - 3, 4)]

        def edge(at):
            # A stroke shows as a rise in the high frequencies, that is in the steps between samples.
            return decibels([b - a for a, b in itertools.pairwise(sound[at:at + window * 2])])

        for part in (bars[:len(bars) // 2], bars[len(bars) // 2:]):
            self.assertGreater(sum(edge(at) - edge(at - window * 2) for at in part) / len(part), 2)

    def test_every_drum_sounds_at_once_and_as_loud_as_in_the_other_kits(self):
        levels = {drum: [] for drum in DRUMS}
        for kit in catalog()["kits"]:
            package = unzip(served(f"public/kits/{kit['id']}/Sounds.zip"))
            pads = json.loads(package["config.json"])
            self.assertEqual([(name, pad["type"], pad["group"] != -1) for name, pad in pads.items()],
                             [(f"pad{n}", drum, drum.startswith("hh")) for n, drum in enumerate(DRUMS, 1)])
            self.assertEqual(pads["pad10"]["group"], pads["pad11"]["group"])
            for name, pad in pads.items():
                with self.subTest(kit=kit["name"], drum=pad["type"]):
                    sound = decode(package[f"{name}.ogg"])
                    self.assertLess(peak(sound), 0.75)
                    self.assertGreater(peak(sound[:RATE // 2000]), 0.03 * peak(sound), "late")
                    self.assertLess(peak(sound[-10:]), 0.005, "ends with a click")
                    start = (sound + array.array("f", [0]) * RATE)[:RATE // 5]
                    levels[pad["type"]].append(decibels(start))
        for drum, in_kits in levels.items():
            self.assertLess(max(in_kits) - min(in_kits), 6, drum)

    def test_tracks_last_a_minute_at_their_tempo_and_level(self):
        for track in catalog()["tracks"]:
            with self.subTest(track=track["name"]):
                sound = decode(served(track["audioUrl"]))
                self.assertGreater(len(sound), 60 * RATE)
                self.assertLess(peak(sound), 0.95)
                self.assertAlmostEqual(decibels(sound[::7]), -19.5, delta=2)
                self.assert_in_time(sound, track["bpm"])

    def test_lessons_start_after_the_count_in_and_end_on_a_backing_track(self):
        for record, lessons, package in courses():
            with self.subTest(course=record["name"]):
                self.assertEqual(len(lessons), record["numberOfClasses"])
                for lesson in lessons:
                    times = [step["time"] for step in lesson["steps"]]
                    self.assertEqual(times, sorted(times))
                    self.assertGreaterEqual(times[0] + 1e-5, 4 * 60 / record["bpm"])
                    self.assertLess(times[-1], lesson["duration"])
                self.assertIn("class_0.ogg", package)
                self.assertTrue(lessons[-1]["isDynamic"])
                backing = decode(package[f"class_{sum(lesson['isDynamic'] for lesson in lessons)}.ogg"])
                self.assertAlmostEqual(len(backing) / RATE, lessons[-1]["duration"], delta=2)
                self.assert_in_time(backing, record["bpm"])

    def test_previews_loop_in_whole_bars(self):
        for record in catalog()["classes"]:
            bars = len(decode(served(record["previewUrl"]))) / RATE * record["bpm"] / 240
            self.assertAlmostEqual(bars, round(bars), places=4, msg=record["name"])

    def test_the_seed_is_an_older_part_of_the_catalog_and_both_name_only_what_exists(self):
        seed, full = json.loads(asset("db.json")), catalog()
        self.assertLess(seed["timestamp"], full["timestamp"])
        references = {"trackId": "tracks", "skinId": "skins", "kitId": "kits", "categoryId": "categories"}
        for kind in ("kits", "skins", "classes", "categories", "tracks"):
            self.assertLess({record["id"] for record in seed[kind]}, {record["id"] for record in full[kind]})
            for document, record in [(d, record) for d in (seed, full) for record in d[kind]]:
                for key, value in record.items():
                    if key in references:
                        self.assertIn(value, [other["id"] for other in document[references[key]]], record)
                    elif key.endswith("Url"):
                        self.assertTrue(served(value))

    def test_the_first_start_needs_no_download(self):
        defaults = json.loads((ROOT / "assets/config/remote_config_defaults.json").read_text())
        seed = json.loads(asset("db.json"))
        for kind in ("kit", "track", "skin"):
            self.assertIn(defaults[f"default_{kind}"], [record["id"] for record in seed[f"{kind}s"]])
        for record in json.loads(asset("fo/fo.json"))["classes"]:
            self.assertEqual(record["kitId"], defaults["default_kit"])
            self.assertTrue(asset(f"fo/{record['name']}.png"))


class ToolsTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.content = self.folder / "content"

    def build(self, *arguments, edit=None):
        """Runs a step on a fresh copy of content/, in which `edit` = (file, old, new) replaces some text."""
        shutil.copytree(ROOT / "content", self.content, dirs_exist_ok=True)
        if edit:
            file = self.content / edit[0]
            self.assertIn(edit[1], file.read_text())
            file.write_text(file.read_text().replace(*edit[1:], 1))
        command = [sys.executable, "-B", ROOT / "tools/content/build.py", "--content", self.content,
                   "--mixer", BUILD / "content/content_mixer", *arguments]
        return subprocess.run(command, capture_output=True, text=True)

    def build_catalog(self, edit=None):
        return self.build("catalog", "http://host", *(self.folder / name for name in "abc"), edit=edit)

    def test_a_kit_is_built_the_same_every_time(self):
        self.build("kit", "jazz-club", self.folder / "kit.zip")
        self.assertEqual((self.folder / "kit.zip").read_bytes(), served("public/kits/kit-jazz/Sounds.zip"))

    def test_an_edited_lesson_changes_the_stamps_that_make_the_app_fetch_it(self):
        def stamps(edit=None):
            self.build_catalog(edit)
            document = json.loads((self.folder / "a").read_text())
            return document["timestamp"], [record["lessonsUpdatedAt"] for record in document["classes"]]

        before, after = stamps(), stamps(("courses/rock-groove.ini", "hats*4", "hats*2"))
        self.assertNotEqual(before[0], after[0])
        self.assertEqual(sum(old != new for old, new in zip(before[1], after[1])), 1)

    def test_a_mistake_stops_the_build_and_names_its_file(self):
        for file, old, new, message in [
            ("courses/first-pop.ini", "snare = .x.x", "snare = xxxx", "one pointer"),
            ("courses/rock-groove.ini", "ride   = ..xx", "ride   = xxxx", "one lane"),
            ("courses/rock-groove.ini", "verse*2", "verse", "17 bars over 13"),
            ("courses/rock-groove.ini", "hats*4", "hat*4", "[bar hat]"),
            ("courses/rock-groove.ini", "bpm = 88", "bpm = 0", "above 0"),
            ("tracks/open-road.ini", "Em C G D", "Em H G D", "'H' is not a chord"),
            ("tracks/blue-hour.ini", "track-blue-hour", "kit-jazz", "same id"),
            ("kits/machine.ini", "name = Machine", "name = Arena", "same name"),
        ]:
            with self.subTest(message):
                result = self.build_catalog((file, old, new))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(file, result.stderr)
                self.assertIn(message, result.stderr)


class DemoServiceTest(unittest.TestCase):
    def test_serves_its_folder_and_nothing_outside_it(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        secret, root = folder / "catalog-secret", folder / "catalog"
        secret.write_text("secret")
        (root / "api").mkdir(parents=True)
        (root / "api/fetch").write_text("{}")
        (root / "link").symlink_to(secret)
        command = [JAVA, "-cp", BUILD / "host.jar", HERE / "ServeFolder.java", root, folder / "data"]
        with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE) as service:
            port = int(service.stdout.readline())

            def request(path, method="GET"):
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
                self.addCleanup(connection.close)
                connection.request(method, path)
                answer = connection.getresponse()
                return answer.status, answer.read()

            self.assertEqual(request("/api/fetch?timestamp=1"), (200, b"{}"))
            self.assertEqual(request("/api/fetch", "DELETE"), (405, b""))
            for path in ("/api", "/missing", "/link", "/../catalog-secret", "/%2e%2e/catalog-secret",
                         "/..%2fcatalog-secret", f"/%2f{secret}", "/api/fetch%00"):
                self.assertEqual(request(path), (404, b""), path)
        self.assertEqual(service.returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
