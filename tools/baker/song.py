"""A playable song: a score, its place in the catalog, its tiles and its backing band."""

import re
import uuid
import zlib

from . import BakeError, tiles
from .arranger import Track, arrange
from .score import Score

# In the order of the home screen's tabs. The game asks for these ids.
PLAYLISTS = {
    "popular": "3becda1d-a5fb-4912-96af-5323416c70b0",
    "classics": "d71975c2-5c8c-4b94-9815-71754f5933e7",
    "chart": "f1f0c38d-4b8f-4596-a847-86407e0a231b",
    "solo": "232e2fd0-5e0e-4fad-b81e-7709ff6c6e2c",
}
MELODY_INSTRUMENT = "Piano"  # the track that the player's chosen instrument replaces

_SHORTEST, _LONGEST = 45, 120  # seconds
_BADGES = {"none": 0, "hot": 1, "new": 2}


def stable_id(kind, name):
    return str(uuid.uuid5(uuid.NAMESPACE_OID, f"tessaly-keys/{kind}/{name}"))


def versioned(number, content):
    """Ends a version in a fingerprint, so that an edit reaches devices even if nobody raised the number."""
    return number * 10000 + zlib.crc32(content.encode()) % 10000


def _unlock(text):
    match = re.fullmatch(r"(free|trial|bonus)|(level|coins|diamonds) ([1-9]\d*)", text)
    if not match:
        raise ValueError(text)
    return {match[1] or match[2]: int(match[3] or 1)}


def _words(text):
    return [word.strip() for word in text.split(",")]


class Song:
    def __init__(self, slug, text):
        score = self.score = Score(slug, text)
        self.slug = slug
        self.id = score.get("id", int)
        self.title = score.get("title")
        self.author = score.get("author")
        self.tabs = score.get("playlists", lambda text: sorted(list(PLAYLISTS).index(name) for name in _words(text)))
        self.unlock = score.get("unlock", _unlock)
        self.badge = score.get("badge", _BADGES.__getitem__, 0)
        self.packaged = score.get("packaged", {"yes": True, "no": False}.__getitem__, False)
        self.genres = score.get("genre", _words)
        self.moods = score.get("mood", _words)
        self.row = score.get_ticks("tile")
        score.refuse_unknown_fields()
        if re.search(r"[/\\\t]", self.title + self.author):
            raise score.error("the title and the author may hold no slash or tab")

        self.seconds = score.seconds(score.staff.tick)
        if not _SHORTEST <= self.seconds <= _LONGEST:
            raise score.error(f"lasts {self.seconds:.0f} s, not {_SHORTEST} to {_LONGEST} s")
        self.ratios = tiles.ratios_for(1 / score.seconds(self.row))
        self.tiles = tiles.lay_out(score, self.row, self.ratios)
        self.level = (Track(MELODY_INSTRUMENT, 0, tiles.played_notes(score, self.tiles, self.row)),
                      Track("View", 0, tiles.view_notes(self.tiles)))
        self.backing = arrange(score)
        self.version = versioned(1, repr((score.tempo, self.level, self.backing)))


def check_catalog(songs):
    """The rules that hold between songs, which are given in the order of their ids."""
    if not songs or songs[0].id != 1 or "free" not in songs[0].unlock:
        raise BakeError("the catalog must open with a free song of id 1, for the tutorial")
    owners, level = {}, 0
    for song in songs:
        for field, value in (("id", song.id), ("title", song.title)):
            if (owner := owners.setdefault((field, value), song)) is not song:
                raise song.score.error(f"has the same {field} as {owner.slug}")
        if song.unlock.get("level", level) < level:
            raise song.score.error(f"unlocks before level {level}, which an earlier song needs")
        level = song.unlock.get("level", level)


def read_songs(folder):
    songs = [Song(file.stem, file.read_text(encoding="utf-8")) for file in sorted(folder.glob("*.score"))]
    songs.sort(key=lambda song: song.id)
    check_catalog(songs)
    return songs
