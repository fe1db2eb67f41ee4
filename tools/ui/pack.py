"""Builds one UI package: pack.py NAME WORK ATLAS_TOOL FOLDER...

A file of a later folder replaces the one of the same name in an earlier folder. The package is written to
WORK/package/, and WORK/sources.txt lists its descriptions and translations for ui_check.
"""
import hashlib
import re
import shutil
import struct
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path
from xml.etree import ElementTree

# Pixels to a design unit: pixel for pixel on a screen 1080 high.
DENSITY = 1.5
PADDING = 2
MAX_SIDE = 4096
SOUNDS = (".ogg", ".wav")


@dataclass
class Sprite:
    name: str
    file: Path
    density: float
    width: int
    height: int
    x: int = 0
    y: int = 0


def fail(message):
    sys.exit(f"error: {message}")


def parse(path):
    try:
        return ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        fail(f"{path}: {error}")


def overlay(folders):
    return {file.relative_to(folder): file
            for folder in folders for file in sorted(folder.rglob("*")) if file.is_file()}


def fingerprint(svg, staged, seen):
    """Covers the files that the picture includes, so that changing a shared part draws its users again."""
    if svg in seen:
        return b""
    seen.add(svg)
    content = svg.read_bytes()
    digest = hashlib.sha1(content)
    for reference in re.findall(rb"""href=["']([^"'#:]+)[#"']""", content):
        included = (svg.parent / reference.decode()).resolve()
        if not included.is_file():
            fail(f"{svg.relative_to(staged)} includes {reference.decode()}, which does not exist")
        digest.update(fingerprint(included, staged, seen))
    return digest.digest()


def draw(svg, source, cache):
    density = float(parse(source).get("data-density", DENSITY))
    png = cache / f"{fingerprint(svg, svg.parent, set()).hex()}@{density}.png"
    if not png.exists():
        drawn = subprocess.run(["rsvg-convert", "--zoom", str(density), svg], stdout=subprocess.PIPE)
        if drawn.returncode:
            fail(f"{source} cannot be drawn")
        png.with_suffix(".part").write_bytes(drawn.stdout)
        png.with_suffix(".part").replace(png)
    width, height = struct.unpack(">II", png.read_bytes()[16:24])
    if max(width, height) + 2 * PADDING > MAX_SIDE:
        fail(f"{source} is too large for an atlas; give it a lower data-density")
    return Sprite(svg.stem, png, density, width, height)


def draw_all(files, work):
    # Includes are relative, so the folders must really be laid over each other.
    staged, cache = work / "staged", work / "drawn"
    shutil.rmtree(staged, ignore_errors=True)
    cache.mkdir(parents=True, exist_ok=True)
    pictures = {name: file for name, file in files.items() if name.suffix == ".svg"}
    for name, file in pictures.items():
        (staged / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(file, staged / name)
    sprites = [draw(staged / name, file, cache) for name, file in sorted(pictures.items()) if len(name.parts) == 1]
    for stale in set(cache.iterdir()) - {sprite.file for sprite in sprites}:
        stale.unlink()
    return sprites


def fill_atlas(sprites):
    """Places the sprites on shelves, tallest first. Gives those that fit."""
    area = sum((sprite.width + 2 * PADDING) * (sprite.height + 2 * PADDING) for sprite in sprites)
    width = min(MAX_SIDE, max(int((2 * area) ** 0.5), max(sprite.width for sprite in sprites) + 2 * PADDING))
    placed, x, y, bottom = [], 0, 0, 0
    for sprite in sorted(sprites, key=lambda sprite: -sprite.height):
        if x + sprite.width + 2 * PADDING > width:
            x, y = 0, bottom
        if y + sprite.height + 2 * PADDING <= MAX_SIDE:
            sprite.x, sprite.y = x + PADDING, y + PADDING
            x += sprite.width + 2 * PADDING
            bottom = max(bottom, y + sprite.height + 2 * PADDING)
            placed.append(sprite)
    return placed


def plan_atlases(sprites):
    atlases = []
    while sprites:
        atlases.append(fill_atlas([sprite for sprite in sprites if sprite.density == sprites[0].density]))
        sprites = [sprite for sprite in sprites if sprite not in atlases[-1]]
    # The first atlas marks a package as present, so one without pictures has it too.
    return atlases or [[]]


def write_atlases(name, atlases, tool, work):
    """Gives the description of the atlases. Only those whose pictures changed are composed again."""
    root, kept = ElementTree.Element("package"), set()
    for index, sprites in enumerate(atlases):
        width = max((sprite.x + sprite.width for sprite in sprites), default=0) + PADDING
        height = max((sprite.y + sprite.height for sprite in sprites), default=0) + PADDING
        density = sprites[0].density if sprites else DENSITY
        ElementTree.SubElement(root, "atlas", size=f"{width},{height}", density=f"{density:g}")
        arguments = [str(width), str(height)]
        for sprite in sprites:
            rect = f"{sprite.x},{sprite.y},{sprite.width},{sprite.height}"
            ElementTree.SubElement(root, "region", name=sprite.name, atlas=str(index), rect=rect)
            arguments += [str(sprite.file), str(sprite.x), str(sprite.y)]
        digest = hashlib.sha1(tool.read_bytes() + " ".join(arguments).encode()).hexdigest()
        composed = work / f"atlas-{digest}.png"
        if not composed.exists():
            if subprocess.run([tool, composed.with_suffix(".part"), *arguments]).returncode:
                fail(f"the atlas of {name} cannot be written")
            composed.with_suffix(".part").replace(composed)
        shutil.copyfile(composed, work / "package" / f"{name}_atlas{index}.png")
        kept.add(composed)
    for stale in set(work.glob("atlas-*")) - kept:
        stale.unlink()
    return root


def serialise(root):
    ElementTree.indent(root)
    return ElementTree.tostring(root, encoding="utf-8") + b"\n"


def merge(descriptions):
    roots = [parse(description) for description in descriptions]
    uses = dict.fromkeys(name for root in roots for name in root.get("uses", "").split())
    merged = ElementTree.Element("package", {"uses": " ".join(uses)} if uses else {})
    for root in roots:
        merged.extend(root)
    return merged


def main(name, work, tool, *folders):
    work = Path(work).resolve()
    files = overlay([Path(folder) for folder in folders])
    package = work / "package"
    shutil.rmtree(package, ignore_errors=True)
    package.mkdir(parents=True)

    regions = work / "regions.xml"
    regions.write_bytes(serialise(write_atlases(name, plan_atlases(draw_all(files, work)), Path(tool), work)))
    top_level = [file for relative, file in sorted(files.items()) if len(relative.parts) == 1]
    descriptions = [file for file in top_level if file.suffix == ".xml"] + [regions]
    for sound in (file for file in top_level if file.suffix in SOUNDS):
        shutil.copyfile(sound, package / sound.name)
    translations = [file for relative, file in sorted(files.items()) if relative.match("lang/*.xml")]
    lines = [f"description\t{file}" for file in descriptions] + [f"translation\t{file}" for file in translations]
    (work / "sources.txt").write_text("\n".join(lines) + "\n")
    (package / f"{name}.fui").write_bytes(serialise(merge(descriptions)))


if __name__ == "__main__":
    main(*sys.argv[1:])
