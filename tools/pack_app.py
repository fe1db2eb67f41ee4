"""Writes the app package: pack_app.py LIST ZIP, where each line of LIST is "name<TAB>file or folder"."""
import os
import sys
import zipfile
from pathlib import Path


def entries(listing):
    for line in filter(None, listing.read_text().splitlines()):
        name, source = line.split("\t")
        source = Path(source)
        if source.is_dir():
            for file in source.rglob("*"):
                if file.is_file():
                    yield Path("assets", name, file.relative_to(source)), file
        else:
            yield Path("assets", name), source


def main(listing, package):
    partial = package + ".part"
    # Stored, not deflated: nearly all of it is PNG and Ogg, and opening a kit should not inflate.
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_STORED) as archive:
        for name, file in sorted(entries(Path(listing))):
            archive.writestr(zipfile.ZipInfo(str(name)), file.read_bytes())
    os.replace(partial, package)


if __name__ == "__main__":
    main(*sys.argv[1:])
