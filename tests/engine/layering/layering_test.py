"""Checks the rule that includes point down the layers, on the library and on a small tree of two layers.

Usage: layering_test.py BUILD_DIR [unittest arguments]
"""

import json
import os
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
BUILD = Path(sys.argv[1])
sys.path.insert(0, str(ROOT / "tools"))
import layering  # noqa: E402


class TwoLayers:
    """`low` and `high`, which links `low`, laid out as the build lays out the layers: each folder reached
    through an include root of its own that holds only a link to it."""

    def __init__(self, files):
        self._folder = tempfile.TemporaryDirectory()
        self.root = Path(self._folder.name)
        description = {}
        for name, links in (("low", []), ("high", ["low"])):
            folder, include = self.root / "src" / name, self.root / "include_roots" / name
            folder.mkdir(parents=True)
            include.mkdir(parents=True)
            os.symlink(folder, include / name)
            description[name] = {"folder": str(folder), "includes": [str(include)], "links": links}
        for path, text in files.items():
            (self.root / "src" / path).write_text(text)
        self.description = self.root / "layers.json"
        self.description.write_text(json.dumps(description))

    def errors(self):
        """The errors as (file below the sources, line)."""
        with open(self.description) as description:
            errors = layering.check(layering.Layers(json.load(description)))
        found = []
        for error in errors:
            path, line = error.split(":")[:2]
            found.append((str(Path(path).relative_to(self.root / "src")), int(line)))
        return sorted(found)

    def close(self):
        self._folder.cleanup()


BASE = {"low/Base.h": "#pragma once\n", "high/Widget.h": '#pragma once\n#include "low/Base.h"\n'}


class LayeringTest(unittest.TestCase):
    def layers(self, files):
        layers = TwoLayers({**BASE, **files})
        self.addCleanup(layers.close)
        return layers

    def test_EveryIncludeOfTheLibraryPointsDown(self):
        with open(BUILD / "layers.json") as description:
            layers = layering.Layers(json.load(description))
        self.assertEqual(set(layers.layers), {"engine", "ui", "attribution", "juce_platform", "dezedod",
                                              "brenlib", "app"})
        self.assertEqual(layering.check(layers), [])

    def test_AnIncludeUpALayerFailsHoweverItIsSpelt(self):
        layers = self.layers({
            "low/Beside.cpp": '#include "Base.h"\n#include "../high/Widget.h"\n',
            "low/Rooted.cpp": '\n#include "high/Widget.h"\n',
            "low/Angled.h": "#pragma once\n#  include <high/Widget.h>  // a comment\n",
            "low/Around.cpp": '#include "low/../high/Widget.h"\n',
            "low/Down.cpp": '#include "low/Base.h"\n#include <vector>\n#include "nowhere/Missing.h"\n',
        })
        self.assertEqual(layers.errors(), [("low/Angled.h", 2), ("low/Around.cpp", 1), ("low/Beside.cpp", 2),
                                           ("low/Rooted.cpp", 2)])

    def test_TheUpperLayerMayIncludeTheLowerOneAndItself(self):
        layers = self.layers({"high/Panel.cpp": '#include "Widget.h"\n#include "../low/Base.h"\n'
                                                '#include <low/Base.h>\n#include "high/Widget.h"\n'})
        self.assertEqual(layers.errors(), [])

    def test_TheBuildStepFailsWithTheFileAndLineAndWritesNoStamp(self):
        for files, status in (({"low/Up.cpp": '#include "../high/Widget.h"\n'}, 1), ({}, 0)):
            layers = self.layers(files)
            stamp = layers.root / "checked"
            self.assertEqual(layering.main([str(layers.description), str(stamp)]), status)
            self.assertEqual(stamp.exists(), status == 0)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]])
