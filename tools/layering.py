"""Checks that includes point down the layers: python3 layering.py LAYERS.json [STAMP]

LAYERS.json, which the build writes, names each layer with its folder, its include directories and the layers
that it links, directly or not:

    {"engine": {"folder": "/src/platform/engine", "includes": ["/build/include_roots/engine"], "links": []}, ...}

Every include line of every source and header of a layer is resolved as the compiler would: a quoted one beside
the including file first, then in the include directories of the layer and of those that it links. An include
that lands in a layer that it does not link is an error, however it is spelt ("../ui/Types.h", "engine/../ui/Types.h"),
and so is one that finds nothing there but would find a header of another layer. What lies outside every layer
(the system's headers, generated ones) is not judged. With no error, STAMP is written, for the build to know.
"""

import json
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')


def real(path):
    return os.path.realpath(path)


class Layers:
    def __init__(self, description):
        self.layers = description
        self.folders = {name: real(layer["folder"]) for name, layer in description.items()}

    def owner(self, path):
        """The layer whose folder holds `path`, the innermost when folders nest; None outside them all."""
        path = real(path)
        best = None
        for name, folder in self.folders.items():
            if path.startswith(folder + os.sep) and (best is None or len(folder) > len(self.folders[best])):
                best = name
        return best

    def search_path(self, name):
        layer = self.layers[name]
        roots = list(layer["includes"])
        for linked in layer["links"]:
            roots += self.layers[linked]["includes"]
        return roots

    def every_root(self):
        return [root for layer in self.layers.values() for root in layer["includes"]]


def find(header, directories):
    for directory in directories:
        candidate = os.path.join(directory, header)
        if os.path.isfile(candidate):
            return candidate
    return None


def sources(folder):
    for directory, subfolders, files in os.walk(folder):
        subfolders.sort()
        for file in sorted(files):
            if file.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, file)


def check(layers):
    """The errors, one line each: "file:line: why"."""
    errors = []
    for name in sorted(layers.layers):
        allowed = {name, *layers.layers[name]["links"]}
        search = layers.search_path(name)
        for path in sources(layers.folders[name]):
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted, header = match.group(1) == '"', match.group(2)
                    beside = [os.path.dirname(path)] if quoted else []
                    found = find(header, beside + search) or find(header, layers.every_root())
                    owner = layers.owner(found) if found else None
                    if owner is not None and owner not in allowed:
                        errors.append(f'{path}:{number}: "{header}" reaches the layer {owner}, '
                                      f"which {name} does not link")
    return errors


def main(arguments):
    if len(arguments) not in (1, 2):
        print(__doc__.splitlines()[0], file=sys.stderr)
        return 2
    with open(arguments[0], encoding="utf-8") as description:
        layers = Layers(json.load(description))
    errors = check(layers)
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        return 1
    if len(arguments) == 2:
        with open(arguments[1], "w", encoding="utf-8") as stamp:
            stamp.write("includes point down the layers\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
