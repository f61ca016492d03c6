"""Reads the baked folder as the game and the servers would."""

import json
import unittest

from baker.song import read_songs
from baker.tiles import thin

from .support import ASSETS, BAKED, decode_local, read_midi

RESOURCES, SERVER = BAKED / "resources", BAKED / "server"
CATALOG = json.loads((SERVER / "catalog.json").read_bytes())


def parameters(song):
    return {entry["key"]: entry["value"] for entry in song["song_params"]}


def table(name):
    return [line.split("\t") for line in (RESOURCES / "GameData" / name).read_text(encoding="utf-8").splitlines()[1:]]


class Songs(unittest.TestCase):
    def test_every_level_keeps_the_rules_of_the_tile_builder(self):
        for song in CATALOG["songs"]:
            with self.subTest(song["name"]):
                row = int(parameters(song)["ticksPerTile"])
                tracks = read_midi(SERVER / "media" / song["contents"][1]["content_url"])
                self.assertEqual(list(tracks), ["Piano", "View"])
                melody, groups = {note[0] for note in tracks["Piano"]}, {}
                for tick, length, *_ in tracks["View"]:
                    groups.setdefault(tick, []).append(length)
                self.assertEqual(min(groups), 0)
                self.assertLess(max(melody), max(groups) + groups[max(groups)][0])
                free = 0
                for tick, lengths in groups.items():
                    self.assertGreaterEqual(tick, free)
                    self.assertIn(tick, melody)
                    self.assertTrue(lengths == [row, row] and tick + row // 2 in melody or
                                    len(lengths) == 1 and lengths[0] % row == 0, f"tick {tick}: {lengths}")
                    free = tick + lengths[0]
                kinds = {"dual" if len(group) == 2 else "tap" if group == [row] else "hold"
                         for group in groups.values()}
                self.assertEqual(kinds, {"tap", "hold", "dual"})

    def test_the_difficulties_differ_and_easy_needs_one_finger(self):
        for song in read_songs(ASSETS / "scores"):
            with self.subTest(song.title):
                easy, medium, hard = (thin(song.tiles, ratio) for ratio in song.ratios)
                self.assertLess(len(easy) * 1.15, len(medium))
                self.assertLess(len(medium) * 1.15, len(hard))
                self.assertFalse(any(tile.dual for tile in easy))
                self.assertFalse(any(tile.dual and tile.length > song.row for tile in medium))

    def test_both_routes_find_their_files_with_and_without_a_server(self):
        versions = json.loads(decode_local((RESOURCES / "GameData/gameversion").read_bytes()))
        rows = table(f"songdataconfig_{versions['songData']}")
        self.assertEqual([row[1] for row in rows], [song["name"] for song in CATALOG["songs"]])
        self.assertEqual([row[23] for row in rows].count("true"), 3)
        for row, song in zip(rows, CATALOG["songs"]):
            self.assertEqual(len(row), 34)
            self.assertGreater(float(row[15]), float(row[14]) * (1 + 2 * float(row[17])))
            for address, content in zip(row[4:6], song["contents"]):
                self.assertEqual(address, "{server}/media/" + content["content_url"])
                served = SERVER / "media" / content["content_url"]
                packaged = [served.name, f"{row[0]}_{row[1].replace(' ', '')}{served.suffix}"]
                self.assertTrue(served.exists())
                for name in packaged if parameters(song)["isLocalFile"] == "true" else []:
                    self.assertEqual((RESOURCES / "songs" / name).read_bytes(), served.read_bytes())
        for playlist in CATALOG["playlists"]:
            page = json.loads((BAKED / f"streaming/EmbeddedPlaylists/{playlist['id']}.playlist").read_bytes())
            self.assertEqual([song["id"] for song in page["data"]], playlist["songs"])
        self.assertGreaterEqual(len(CATALOG["playlists"][0]["songs"]), 13)

    def test_the_demo_files_decipher_with_their_own_keys(self):
        self.assertIn("Piano", read_midi(RESOURCES / "songs/test_encrypted.mid"))
        (notes,) = read_midi(BAKED / "streaming/Content_Sample.bin", "contentPassphrase").values()
        self.assertLessEqual({note[2] for note in notes}, set(range(96, 103)))


class Configuration(unittest.TestCase):
    def test_built_in_copies_equal_the_served_ones(self):
        files = [file for file in (RESOURCES / "GameData").iterdir() if "_" not in file.name]
        self.assertEqual(len(files), 13)
        for file in files:
            text = decode_local(file.read_bytes()) if file.name.startswith("game") else file.read_bytes()
            self.assertEqual(text, (SERVER / f"config/{file.name}.txt").read_bytes())

    def test_every_instrument_maps_each_key_to_a_packaged_sample(self):
        listed = (RESOURCES / "Cache").read_text().split()
        for row in table("instrumentconfig"):
            self.assertEqual(len(row), 14)
            for key in range(21, 109):
                self.assertEqual(row[6].split(",")[key - 1], str(key))
                self.assertIn(f"{row[1]}/{key}.ogg", listed)
            for image in (row[4], row[4].replace("card", "icon")):
                self.assertTrue((ASSETS / f"art/Images/{image}.svg").exists())

    def test_every_weekday_has_a_ladder_that_play_alone_can_climb(self):
        ladders = {}
        for row in table("questconfig"):
            self.assertIn(row[3], ("STAR_SONG", "HIT_PERFECT", "SCORE"))
            ladders.setdefault(row[0], set()).add(int(row[9]))
        self.assertEqual(len(ladders), 7)
        for steps in ladders.values():
            self.assertEqual(steps, set(range(len(steps))))

    def test_the_first_three_songs_on_easy_reach_level_two(self):
        rate = json.loads((SERVER / "config/gameconfig.txt").read_bytes())["ExpPerTiles"]
        earned = sum(int(rate * len(thin(song.tiles, song.ratios.easy))) for song in read_songs(ASSETS / "scores")[:3])
        self.assertGreaterEqual(earned, int(table("levelconfig")[0][2]))
