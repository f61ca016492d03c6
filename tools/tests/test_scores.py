import unittest

from baker import BakeError
from baker.notation import Staff, key_signature
from baker.song import Song, check_catalog
from baker.tiles import Tile, thin

from .support import score_text


class Notation(unittest.TestCase):
    def test_notes(self):
        cases = [
            ("C", "C, C c c'", [(0, 480, 48), (480, 480, 60), (960, 480, 72), (1440, 480, 84)]),
            ("Gm", "B3/2 e/ z .F", [(0, 720, 70), (720, 240, 75), (1440, 240, 65)]),
            ("D", "=F F f2 | F", [(0, 480, 65), (480, 480, 65), (960, 960, 78), (1920, 480, 66)]),
            ("C", "G4- | G", [(0, 2400, 67)]),
        ]
        for key, line, expected in cases:
            with self.subTest(line):
                staff = Staff(unit=480, signature=key_signature(key))
                staff.read(line)
                self.assertEqual([note[:3] for note in staff.notes], expected)

    def test_a_faulty_score_is_refused_by_name_and_bar(self):
        cases = [
            (score_text('"C"C D E F | G2 G |'), "bar 2: holds 3 units, not 4"),
            (score_text('"C"C D E F | G2 H2 |'), 'bar 2: cannot read "H2"'),
            (score_text('"C"C4 | "Cx"G4 |'), 'bar 2: unknown chord "Cx"'),
            (score_text('"C"C4- | D4 |'), "bar 2: a tie joins different notes"),
            (score_text('"C"C4 | C,,,,4 |'), "bar 2: .* outside the 88 keys"),
            (score_text('"C"z D E F | G4 |'), "bar 1: the melody must open with a note"),
            (score_text('"C"C16 | CDEF GABc CDEF GABc |', unit="1/16", tile="1/16"), r"bar \d+: too fast for a mouse"),
            (score_text(form="A A"), "lasts 8 s"),
            (score_text(form="A B"), 'the form names a section "B"'),
            (score_text(style="waltz"), 'the style "waltz" does not play in 4/4'),
            (score_text(unlock="coins"), '"unlock: coins" is not understood'),
            (score_text(packged="yes"), 'unknown field "packged"'),
        ]
        for text, message in cases:
            with self.subTest(message), self.assertRaisesRegex(BakeError, f"^scale: {message}"):
                Song("scale", text)

    def test_a_faulty_catalog_is_refused(self):
        cases = [
            ([{"id": 2}], "free song of id 1"),
            ([{}, {"id": 2}], "same title"),
            ([{}, {"title": "B"}], "same id"),
            ([{}, {"id": 2, "title": "B", "unlock": "level 5"}, {"id": 3, "title": "C", "unlock": "level 4"}],
             "level 5"),
        ]
        for rows, message in cases:
            with self.subTest(message), self.assertRaisesRegex(BakeError, message):
                check_catalog([Song("scale", score_text(**fields)) for fields in rows])


class Arrangement(unittest.TestCase):
    def test_notes_between_rows_ride_on_the_tile_before_and_rests_stay_empty(self):
        song = Song("scale", score_text('"C"C3/2 D/ E z | G4 |'))
        self.assertEqual(song.tiles[:3], [Tile(0, 960), Tile(960, 480), Tile(1920, 1920)])

    def test_thinning_matches_the_game(self):
        taps = [Tile(tick, 100) for tick in range(0, 800, 100)]
        self.assertEqual(thin(taps[:4], 2), [Tile(0, 200), Tile(200, 100)])
        self.assertEqual([tile.tick for tile in thin(taps, 1.5)], [0, 100, 300, 400, 600, 700])
        # Stepping onto a pair's second note keeps a single tap.
        self.assertEqual(thin([taps[0], Tile(100, 100, True), taps[2]], 2), taps[:2])

    def test_the_band_follows_a_chord_change_inside_a_held_note(self):
        song = Song("scale", score_text('"C"C2 "G/B"D2 | "C"C4 |', style="ballad"))
        parts = {track.name: track.notes for track in song.backing}
        self.assertEqual({note.key % 12 for note in parts["strings"] if note.tick <= 1000 < note.end}, {7, 11, 2})
        self.assertEqual([note.key % 12 for note in parts["upright_bass"][:2]], [0, 11])
