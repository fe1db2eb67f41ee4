"""Reads the text files of content/, and writes what is built from them."""

import configparser
import json
import zipfile
from fractions import Fraction
from pathlib import Path

BEATS_PER_BAR = 4


class ContentError(Exception):
    """A mistake in a source file, worded for its author."""


class Source:
    """One .ini file. Its `[kind]` section describes the item; `source["key"]` is a required value of it."""

    def __init__(self, path, kind=None):
        self.path = Path(path)
        self.kind = kind
        self.sections = configparser.ConfigParser(delimiters="=", comment_prefixes="#", interpolation=None)
        self.sections.optionxform = str
        try:
            self.sections.read_string(self.path.read_text(encoding="utf-8"), str(path))
        except (OSError, configparser.Error) as error:
            raise ContentError(str(error)) from None

    def error(self, message):
        return ContentError(f"{self.path}: {message}")

    def section(self, name):
        if name not in self.sections:
            raise self.error(f"there is no section [{name}]")
        return self.sections[name]

    def value(self, section, key):
        if key not in self.section(section):
            raise self.error(f"[{section}] needs a value for '{key}'")
        return self.sections[section][key]

    def __getitem__(self, key):
        return self.value(self.kind, key)

    def get(self, key, default=""):
        return self.section(self.kind).get(key, default)

    def flag(self, key):
        return self.get(key) == "yes"

    def positive(self, key):
        try:
            if float(self[key]) > 0:
                return float(self[key])
        except ValueError:
            pass
        raise self.error(f"'{key}' must be a number above 0, not '{self[key]}'")

    def expand(self, text):
        """The words of a sequence, where `groove*3` stands for `groove groove groove`."""
        words = []
        for word in text.split():
            name, star, count = word.partition("*")
            if star and not count.isdigit():
                raise self.error(f"'{word}' needs a count after the star")
            words += [name] * int(count or 1)
        return words


class Content:
    """The content/ folder. Items name each other by file name: `kit = studio`."""

    def __init__(self, folder):
        self.folder = Path(folder)

    def item(self, kind, name):
        file = f"{name}/skin.ini" if kind == "skin" else f"{name}.ini"
        return Source(self.folder / f"{kind}s" / file, kind)

    def items(self, kind):
        pattern = "*/skin.ini" if kind == "skin" else "*.ini"
        return [Source(path, kind) for path in sorted((self.folder / f"{kind}s").glob(pattern))]

    def table(self, name):
        return Source(self.folder / f"{name}.ini")


def cells(bars):
    """(beat, length in beats, symbol) for each cell of a row of bars. A bar's cells share it evenly."""
    for number, bar in enumerate(bars):
        length = Fraction(BEATS_PER_BAR, len(bar))
        for index, symbol in enumerate(bar):
            yield number * BEATS_PER_BAR + index * length, length, symbol


def to_json(document):
    return json.dumps(document, ensure_ascii=False, separators=(",", ":")).encode()


def write_file(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def write_zip(path, entries):
    """The same entries (name -> bytes) always give the same file: it carries no dates."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in entries.items():
            entry = zipfile.ZipInfo(name)
            entry.external_attr = 0o100644 << 16
            archive.writestr(entry, data)
