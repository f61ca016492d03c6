"""Measures the baked sound."""

import json
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from operator import add
from pathlib import Path

from baker import studio
from baker.arranger import make_track
from baker.notation import Note
from baker.song import read_songs

from .support import ASSETS, BAKED, RATE, onset, read_audio

RESOURCES = BAKED / "resources"
SONGS = read_songs(ASSETS / "scores")


def backing_file(song):
    record = json.loads((BAKED / "server/catalog.json").read_bytes())["songs"][SONGS.index(song)]
    return BAKED / "server/media" / record["contents"][0]["content_url"]


def peak(samples):
    return max(max(samples), -min(samples))


class Audio(unittest.TestCase):
    def test_every_sample_sounds_at_once(self):
        names = (RESOURCES / "Cache").read_text().split()
        with ThreadPoolExecutor(4) as pool:
            for name, start in zip(names, pool.map(lambda name: read_audio(RESOURCES / name, "trim", 0, 0.1), names)):
                with self.subTest(name):
                    self.assertLess(onset(start, 0.02), 0.01)

    def test_every_interface_sound_is_there_audible_and_unclipped(self):
        for name in ("bgEffect missNote newBestScore playGame clickBtn changeTab rubyEffect levelPopUp effectEndless "
                     "continueEffect onlineWin onlineDeath onlineWinResult openBox chestTapEffect effectAddFriend "
                     "tutorialSuccess tutorialFail swipe star firework counting introMusic pageMusic1").split():
            with self.subTest(name):
                self.assertTrue(0.1 < peak(read_audio(RESOURCES / f"Sounds/{name}.ogg")) < 0.9)

    def test_a_backing_track_does_not_drift(self):
        tempo, ticks = 174, (0, 480 * 101 + 120, 480 * 300)
        with tempfile.TemporaryDirectory() as folder:
            studio.backing_track(Path(folder), [make_track("rim", [Note(tick, 60, 0) for tick in ticks])], tempo)
            samples = read_audio(Path(folder) / "song.mp3")
        for tick in ticks:
            due = tick / 480 * 60 / tempo
            start = max(due - 0.2, 0)
            self.assertAlmostEqual(start + onset(samples[round(start * RATE):], 0.02), due, delta=0.01)

    def test_every_band_comes_in_on_time_and_leaves_room_for_the_melody(self):
        piano = {}
        for song in SONGS:
            with self.subTest(song.title):
                mix = list(read_audio(backing_file(song)))
                self.assertAlmostEqual(onset(mix, 0.005), song.score.seconds(song.score.staff.pickup), delta=0.02)
                for note in song.level[0].notes:
                    if note[2:] not in piano:
                        volume = min(note.velocity / 116, 0.9)
                        piano[note[2:]] = read_audio(RESOURCES / f"Piano/{note.key}.ogg", "trim", 0, 1, "vol", volume)
                    start = round(song.score.seconds(note.tick) * RATE)
                    mix[start:start + RATE] = map(add, mix[start:start + RATE], piano[note[2:]])
                self.assertLess(peak(mix), 1)
