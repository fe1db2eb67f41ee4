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


def build_kit(desk, name, package):
    write_zip(Path(package), kits.package(desk.content.item("kit", name), desk))


def build_track(desk, name, audio):
    write_file(Path(audio), songs.track_audio(desk.content.item("track", name), desk))


def read_course(desk, name):
    return Course(desk.content, desk.content.item("course", name))


def build_course(desk, name, package):
    write_zip(Path(package), read_course(desk, name).package(desk))


def build_lessons(desk, name, document):
    write_file(Path(document), to_json(read_course(desk, name).document()))


def build_preview(desk, name, kit_package, audio):
    write_file(Path(audio), read_course(desk, name).preview(desk, kit_package))


def build_catalog(desk, storage_url, served, seed, first_open):
    catalog = Catalog(desk.content, storage_url)
    documents = {served: catalog.served(), seed: catalog.seed(), first_open: catalog.first_open()}
    for path, document in documents.items():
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
