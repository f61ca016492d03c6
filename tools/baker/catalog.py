"""Describes the songs for both routes to the catalog: the content service's records and the song table."""

import json
import unicodedata

from .song import MELODY_INSTRUMENT, PLAYLISTS, stable_id
from .studio import BACKING_KBPS

_MEDIA = "{server}/media/"
_SPEED_UP = 0.25  # for each pass of ENDLESS
_TOP_SPEED = 2.5  # times the tempo; stars and crowns stop at this speed, so it lies well past the third pass
_PIANO_CATEGORY = 1

# Each column of the song table, and the content service's name for it where it has one.
_COLUMNS = {
    "ID": "tks2Id", "name": None, "priority": None, "author": "displayAuthor", "audioURL": None, "songURL": None,
    "storeID": None, "version": "version", "levelUnlock": "levelUnlock", "coinUnlock": "coinUnlock",
    "diamondUnlock": "diamondUnlock", "isTrial": "isTrial", "isBonus": "isBonus", "reserved": None, "BPM": "BPM",
    "maxBPM": "maxBpm", "ticksPerTile": "ticksPerTile", "speedIncreaseToLoop": "speedIncreaseToLoop",
    "songTrackClip": "songTrackClip", "songTrackSpeed": "songTrackSpeed", "type": "type", "category": "category",
    "startTimeAudio": "startTimeAudio", "isLocalFile": "isLocalFile", "order": None, "replacement": "PrimaryInstrument",
    "with": None, "instrumentVol": None, "instrumentVolValue": None, "mp3Vol": "mp3Vol",
    "StopMp3InLoop": "stopMp3InLoop", "changePitch": "changePitch", "midiType": "midiType",
    "coverImageName": "converImageName",
}


def audio_path(song):
    """Addresses hold the version, because the content client keeps a file for as long as its address stands."""
    return f"songs/{song.slug}_{song.version}.mp3"


def midi_path(song):
    return f"songs/{song.slug}_{song.version}_encrypted.mid"


def packaged_stem(song):
    """The name under which the content route looks for a packaged song."""
    return f"songs/{song.id}_{song.title.replace(' ', '')}"


def _text(value):
    return value if isinstance(value, str) else json.dumps(value)


def _romanized(text):
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()


def _artist(name):
    return {"id": stable_id("artist", name), "name": name, "romanized_name": _romanized(name)}


class Catalog:
    def __init__(self, songs, covers):
        """`covers` are the names of the pictures there are; a song without its own gets the default."""
        self._songs = songs
        self._covers = covers

    def cover(self, song):
        return song.slug if song.slug in self._covers else "default"

    def song_table(self):
        rows = [self._values(song) for song in self._songs]
        return [list(_COLUMNS)] + [[_text(row.get(column, "")) for column in _COLUMNS] for row in rows]

    def service_document(self):
        return {
            "songs": [self._record(song) for song in self._songs],
            "artists": [_artist(name) for name in sorted({song.author for song in self._songs})],
            "playlists": [{"id": key, "name": name, "songs": [stable_id("song", song.id) for song in self._tab(tab)]}
                          for tab, (name, key) in enumerate(PLAYLISTS.items())],
        }

    def embedded_playlists(self):
        """Each playlist's id with its one search page."""
        for tab, key in enumerate(PLAYLISTS.values()):
            records = [self._record(song) for song in self._tab(tab)]
            yield key, {"data": records, "paging": {"next": ""}, "total": len(records)}

    def _tab(self, tab):
        return [song for song in self._songs if tab in song.tabs]

    def _values(self, song):
        return {
            "ID": song.id, "name": song.title, "priority": ";".join(map(str, song.tabs)), "author": song.author,
            "audioURL": _MEDIA + audio_path(song), "songURL": _MEDIA + midi_path(song), "version": song.version,
            "levelUnlock": song.unlock.get("level", 0), "coinUnlock": song.unlock.get("coins", 0),
            "diamondUnlock": song.unlock.get("diamonds", 0), "isTrial": "trial" in song.unlock,
            "isBonus": "bonus" in song.unlock, "BPM": song.score.tempo, "maxBPM": song.score.tempo * _TOP_SPEED,
            "ticksPerTile": song.row, "speedIncreaseToLoop": _SPEED_UP, "songTrackClip": "0", "songTrackSpeed": "1",
            "type": song.badge, "category": _PIANO_CATEGORY, "startTimeAudio": 0, "isLocalFile": song.packaged,
            "order": self._songs.index(song) + 1, "replacement": MELODY_INSTRUMENT, "mp3Vol": 1,
            # A backing track that was sped up would be out of tune with the tiles, so it plays the first pass only.
            "StopMp3InLoop": 1, "changePitch": False, "midiType": 0, "coverImageName": self.cover(song),
        }

    def _record(self, song):
        values, seconds = self._values(song), round(song.seconds)
        parameters = {key: values[column] for column, key in _COLUMNS.items() if key}
        parameters.update(EasyTileRatio=song.ratios.easy, MediumTileRatio=song.ratios.medium,
                          HardTileRatio=song.ratios.hard)
        contents = (("mp3", audio_path(song), "MP3", "Backing"), ("midi", midi_path(song), "ENCRYPTED", "Tiles"))
        return {
            "id": stable_id("song", song.id), "name": song.title,
            "song_name": {"name": song.title, "romanized_name": _romanized(song.title)},
            "artist": [_artist(song.author)], "artists": [_artist(song.author)], "bit_rates": BACKING_KBPS,
            "duration": seconds, "length": f"{seconds // 60}:{seconds % 60:02}", "file_type": "MP3",
            "thumbnail_url": f"{_MEDIA}covers/{self.cover(song)}.svg", "version": str(song.version),
            "disable_offline_cache": False,
            "song_params": [{"key": key, "value": _text(value)} for key, value in parameters.items()],
            "contents": [{"id": stable_id(slot, song.id), "content_url": path, "file_type": file_type,
                          "content_type": role, "slot_id": slot} for slot, path, file_type, role in contents],
            "speed": song.score.tempo, "music_genres": song.genres, "mood": song.moods,
            "tag": song.genres + [list(PLAYLISTS)[tab] for tab in song.tabs],
            "instrument": [track.name for track in song.backing if track.program is not None],
        }
