"""Writes the catalog documents: the one that is served, the seed, and the list of first-open courses."""

import re
import zlib

from courses import Course
from sources import to_json

SEED_TIMESTAMP = 1_700_000_000
DIFFICULTIES = ("beginner", "intermediate", "expert")


def checksum(*parts):
    return zlib.crc32(b"".join(parts))


def check_unique(items, key):
    owners = {}
    for item in items:
        if owners.setdefault(item[key], item) is not item:
            raise item.error(f"{owners[item[key]].path} has the same {key}")


class Catalog:
    def __init__(self, content, storage_url):
        self._content = content
        self._storage_url = storage_url
        self._categories = content.table("categories")
        self._items = {kind: content.items(kind) for kind in ("kit", "skin", "course", "track")}
        everything = [item for items in self._items.values() for item in items]
        for item in everything:
            if not re.fullmatch(r"[A-Za-z0-9_-]+", item["id"]):
                raise item.error("an id is made of letters, digits, - and _")
        # The app caches a picture under its item's id alone, and stores kits and skins under their names.
        check_unique(everything, "id")
        for items in self._items.values():
            check_unique(items, "name")

    def _url(self, folder, item, file):
        return f"{self._storage_url}/public/{folder}/{item['id']}/{file}"

    def _id_of(self, kind, name, listed):
        """The id of the item that another one names, or nothing when this document leaves it out."""
        item = name and self._content.item(kind, name)
        return item["id"] if item and listed(item) else ""

    def _kit(self, kit, listed):
        default_skin = next((skin["id"] for skin in self._items["skin"] if skin.flag("seed")), "")
        return {
            "id": kit["id"],
            "name": kit["name"],
            "color": ";".join(map(str, bytes.fromhex(kit["colour"].lstrip("#")))),
            "suggestions": [style.strip() for style in kit["styles"].split(",")],
            "trackId": self._id_of("track", kit["track"], listed),
            "skinId": self._id_of("skin", kit.get("skin"), listed) or default_skin,
            "thumbnailUrl": self._url("kits", kit, "thumb.png"),
        }

    def _skin(self, skin):
        return {
            "id": skin["id"],
            "name": skin["name"],
            "thumbUrl": self._url("skins", skin, "thumb.png"),
            "packageUrl": self._url("skins", skin, "package.zip"),
            "order": int(skin.positive("order")),
        }

    def _course(self, source):
        if source["difficulty"] not in DIFFICULTIES:
            raise source.error(f"the difficulty is one of {', '.join(DIFFICULTIES)}")
        course = Course(self._content, source)
        record = {
            "id": source["id"],
            "name": source["name"],
            "order": int(source.positive("order")),
            "bpm": source.positive("bpm"),
            "numberOfClasses": len(course.lessons),
            "kitId": self._content.item("kit", source["kit"])["id"],
            "difficulty": source["difficulty"],
        }
        if source.flag("first_open"):
            return record
        music = (source, self._content.item("track", source["song"]), self._content.table("instruments"))
        # The app only compares these stamps with the ones it holds, to know what to fetch again.
        return {
            **record,
            "thumbnailUrl": self._url("classes", source, "thumb.png"),
            "previewUrl": self._url("classes", source, "preview.ogg"),
            "lessonsUpdatedAt": f"{checksum(to_json(course.document())):08x}",
            "packageUpdatedAt": f"{checksum(*(part.path.read_bytes() for part in music)):08x}",
        }

    def _category(self, name, order):
        return {"id": name, "name": self._categories.value(name, "name"),
                "color": self._categories.value(name, "colour"), "order": order}

    def _track(self, track):
        return {
            "id": track["id"],
            "name": track["name"],
            "author": track["author"],
            "color": self._categories.value(track["category"], "colour"),
            "bpm": track.positive("bpm"),
            "categoryId": track["category"],
            "audioUrl": self._url("tracks", track, "audio.ogg"),
            "order": int(track.positive("order")),
        }

    def _document(self, listed):
        kits, skins, courses, tracks = (list(filter(listed, items)) for items in self._items.values())
        categories = self._categories.sections.sections()
        used = {track["category"] for track in tracks}
        return {
            "kits": [self._kit(kit, listed) for kit in kits],
            "timestamp": SEED_TIMESTAMP,
            "skins": [self._skin(skin) for skin in skins],
            "classes": [self._course(course) for course in courses],
            "categories": [self._category(name, n) for n, name in enumerate(categories, 1) if name in used],
            "tracks": [self._track(track) for track in tracks],
        }

    def seed(self):
        return self._document(lambda item: item.flag("seed"))

    def first_open(self):
        return self._document(lambda item: item.flag("first_open"))

    def served(self):
        # The app merges a catalog whose timestamp differs from its own, so any change must change it.
        document = self._document(lambda item: not item.flag("first_open"))
        document["timestamp"] += 1 + checksum(to_json(document)) % 10_000_000
        return document
