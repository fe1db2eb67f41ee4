#!/usr/bin/env python3
"""Builds one item of content/, or the catalog documents. content/CMakeLists.txt says where each goes."""

import argparse
import sys
import tempfile
from pathlib import Path

import kits
import songs
from catalog import Catalog
from courses import Course
from sources import Content, ContentError, to_json, write_file, write_zip
from studio import Studio


def build_kit(recorder, name, package):
    write_zip(Path(package), kits.package(recorder.content.item("kit", name), recorder))


def build_track(recorder, name, audio):
    write_file(Path(audio), songs.track_audio(recorder.content.item("track", name), recorder))


def read_course(recorder, name):
    return Course(recorder.content, recorder.content.item("course", name))


def build_course(recorder, name, package):
    write_zip(Path(package), read_course(recorder, name).package(recorder))


def build_lessons(recorder, name, document):
    write_file(Path(document), to_json(read_course(recorder, name).document()))


def build_preview(recorder, name, kit_package, audio):
    write_file(Path(audio), read_course(recorder, name).preview(recorder, kit_package))


def build_catalog(recorder, storage_url, served, seed, first_open):
    catalog = Catalog(recorder.content, storage_url)
    for path, document in {served: catalog.served(), seed: catalog.seed(), first_open: catalog.first_open()}.items():
        write_file(Path(path), to_json(document))


STEPS = {"kit": build_kit, "track": build_track, "course": build_course, "lessons": build_lessons,
         "preview": build_preview, "catalog": build_catalog}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", required=True, help="the content/ folder")
    parser.add_argument("--mixer", help="the content_mixer program, for the steps that make sound")
    parser.add_argument("step", choices=STEPS)
    parser.add_argument("arguments", nargs="+")
    options = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            STEPS[options.step](Studio(Content(options.content), options.mixer, scratch), *options.arguments)
    except (ContentError, ValueError) as error:
        sys.exit(f"{options.step} {options.arguments[0]}: {error}")


if __name__ == "__main__":
    main()
