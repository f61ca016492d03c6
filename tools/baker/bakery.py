"""One whole bake: reads and checks every source, then fills resources/, streaming/ and server/."""

import json
import re

from . import BakeError, catalog, ciphers, studio, tables
from .arranger import Track
from .song import read_songs
from .sounds import render_sounds
from .styles import PROGRAMS
from .texts import localization_table, read_texts

_ENCODED = ("gameversion", "gameconfig")  # the game refuses plain built-in copies of these


def _compact(document):
    return json.dumps(document, ensure_ascii=False, separators=(",", ":"))


def _read_settings(file):
    settings = tables.read_json(file)
    for name in ("localKey", "midiKey", "midiSalt", "contentPassphrase"):
        if not settings.get(name):
            raise BakeError(f'{file.name}: "{name}" is missing')
    if not re.fullmatch(r"[0-9a-fA-F]{16}", settings["midiSalt"]):
        raise BakeError(f'{file.name}: "midiSalt" must be 16 hexadecimal digits')
    return settings


class Bakery:
    def __init__(self, assets, cache, output):
        self._assets, self._cache, self._output = assets, cache, output
        self._settings = _read_settings(assets / "settings.json")
        self._songs = read_songs(assets / "scores")
        self._instruments = tables.read_table(assets / "sounds/instruments.tsv")
        self._covers = {file.stem: file for file in (assets / "art/AlbumCover").glob("*.svg")}
        self._catalog = catalog.Catalog(self._songs, self._covers)

    def bake(self):
        self._write_configuration()
        self._write_catalog()
        # Everything is set going before anything is waited for, the longest jobs first.
        render = self._cache.render
        samples = {row["name"]: render(studio.samples, PROGRAMS[row["sound"]], float(row["seconds"]))
                   for row in self._instruments}
        takes = [(song, render(studio.backing_track, song.backing, song.score.tempo),
                  render(studio.midi_file, song.level, song.score.tempo)) for song in self._songs]
        clips = render_sounds(self._cache, self._assets / "sounds")

        self._write_samples({name: folder.result() for name, folder in samples.items()})
        for song, audio, level in takes:
            self._write_song(song, audio.result() / "song.mp3", self._encipher(level.result(), "midiKey"))
        for name, folder in clips.items():
            self._output.link(f"resources/Sounds/{name}.ogg", folder.result() / "clip.ogg")
        self._write_demo_files()
        self._output.finish()

    def _configuration(self):
        """The text of every configuration file but the version record, by name."""
        folder = self._assets / "config"
        written = {name: tables.read_table(folder / f"{name}.tsv") for name in tables.WRITTEN_TABLES}
        tabs = tables.read_json(folder / "tabconfig.json")
        texts = read_texts(sorted((self._assets / "text").glob("*.tsv")))
        tables.check_references(written, tabs, self._instruments, self._songs, texts, self._covers)
        return {
            **{name: tables.to_tsv([rows[0], *map(dict.values, rows)]) for name, rows in written.items()},
            "gameconfig": _compact(tables.read_json(folder / "gameconfig.json")),
            "tabconfig": _compact(tabs),
            "localization": localization_table(texts),
            "songdataconfig": tables.to_tsv(self._catalog.song_table()),
            "instrumentconfig": tables.to_tsv(tables.instrument_table(self._instruments)),
            "personaltutconfig": tables.to_tsv(tables.first_song_table(written["chooseartistconfig"], self._songs)),
        }

    def _write_configuration(self):
        files = self._configuration()
        versions = tables.version_record(tables.read_json(self._assets / "config/gameversion.json"), files)
        files["gameversion"] = _compact(versions)
        for name, text in files.items():
            self._output.write(f"server/config/{name}.txt", text)
            built_in = ciphers.encode_local(text, self._settings["localKey"]) if name in _ENCODED else text
            self._output.write(f"resources/GameData/{name}", built_in)
        self._output.write(f"resources/GameData/songdataconfig_{versions['songData']}", files["songdataconfig"])
        for file in (self._assets / "config").rglob("*"):
            if file.is_file() and file.stem not in files:
                self._output.write(f"server/{file.relative_to(self._assets)}", file.read_bytes())

    def _write_catalog(self):
        self._output.write("server/catalog.json", _compact(self._catalog.service_document()))
        for key, page in self._catalog.embedded_playlists():
            self._output.write(f"streaming/EmbeddedPlaylists/{key}.playlist", _compact(page))
        for file in self._covers.values():
            self._output.write(f"server/media/covers/{file.name}", file.read_bytes())

    def _write_samples(self, folders):
        listed = {f"{name}/{key}.ogg": folder / f"{key}.ogg" for name, folder in folders.items() for key in studio.KEYS}
        for name, file in listed.items():
            self._output.link(f"resources/{name}", file)
        self._output.write("resources/Cache", "\n".join(listed))
        for key in studio.KEYS:
            self._output.link(f"resources/PianoMidiKeys/{key}.ogg", listed[f"Piano/{key}.ogg"])

    def _write_song(self, song, audio, level):
        places = [("server/media/" + catalog.audio_path(song), "server/media/" + catalog.midi_path(song))]
        if song.packaged:
            stem = "resources/" + catalog.packaged_stem(song)
            places += [("resources/" + catalog.audio_path(song), "resources/" + catalog.midi_path(song)),
                       (stem + ".mp3", stem + ".mid")]
        for audio_name, level_name in places:
            self._output.link(audio_name, audio)
            self._output.write(level_name, level)

    def _write_demo_files(self):
        """The tutorial melody for the sound test scene, and moved into keys 96 to 102 for the content reader's demo."""
        melody, tempo = self._songs[0].level[0], self._songs[0].score.tempo
        advanced = Track("Advanced", 0, tuple(note._replace(key=96 + note.key % 7) for note in melody.notes[:32]))
        for name, track, key in (("resources/songs/test_encrypted.mid", melody, "midiKey"),
                                 ("streaming/Content_Sample.bin", advanced, "contentPassphrase")):
            self._output.write(name, self._encipher(self._cache.render(studio.midi_file, [track], tempo).result(), key))

    def _encipher(self, folder, key_name):
        data = (folder / "song.mid").read_bytes()
        return ciphers.encipher_midi(data, self._settings[key_name], self._settings["midiSalt"])
