"""Lays a melody out as tiles, and predicts what each difficulty will leave of them."""

from typing import NamedTuple

from .notation import Note

LONGEST_HOLD = 4  # rows
_ROWS_BETWEEN_DUALS = 6
_MOUSE_WINDOW, _MOUSE_CLICKS = 2.0, 6  # EASY asks for at most this many clicks in this many seconds


class Tile(NamedTuple):
    tick: int
    length: int
    dual: bool = False


class Ratios(NamedTuple):
    """A ratio r keeps about one tile in r. All are exact in binary, so the game's floats walk as ours do."""
    easy: float
    medium: float
    hard: float = 1


def ratios_for(rows_per_second):
    if rows_per_second < 3.4:
        return Ratios(1.75, 1.25)
    return Ratios(1.875, 1.375) if rows_per_second < 4.5 else Ratios(2.5, 1.5)


def thin(tiles, ratio):
    """What the game keeps of the tiles: it steps through their notes, and stretches a tile over those it skips."""
    notes = [tile for tile in tiles for _ in range(2 if tile.dual else 1)]
    kept, position, following = [], 0.0, 0
    while (index := int(position)) < len(notes):
        tile = notes[index]
        whole_pair = index + 1 < len(notes) and notes[index + 1] is tile
        if following < index:
            # A pair that is skipped first adds nothing to the stretch.
            start = notes[min(following + 2, index) if notes[following].dual else following].tick
            kept[-1] = kept[-1]._replace(length=kept[-1].length + tile.tick - start)
        kept.append(tile._replace(dual=whole_pair))
        following = index + 1 + whole_pair
        position += whole_pair + ratio
    return kept


def _single_tiles(melody, row):
    """A tile for each note that begins on a row; the notes between rows sound with the tile before them."""
    spans = []
    for note in melody:
        if note.tick % row == 0:
            spans.append([note.tick, note.end])
        else:
            spans[-1][1] = note.end
    return [Tile(start, min(-(-(end - start) // row), LONGEST_HOLD) * row) for start, end in spans]


def _add_duals(score, tiles, row, ratios):
    """Doubles taps where EASY keeps no pair and MEDIUM stretches none.

    Taps that open a bar or hold two notes are preferred; after a few bars without a pair, any will do.
    """
    onsets = {note.tick for note in score.staff.notes}
    earliest = score.staff.pickup + 2 * score.staff.bar
    for index, tile in enumerate(tiles[:-1]):
        suits = tile.tick + row // 2 in onsets or (tile.tick - score.staff.pickup) % score.staff.bar == 0
        if tile.length != row or tile.tick < earliest + (0 if suits else 2 * score.staff.bar):
            continue
        trial = tiles[:index] + [tile._replace(dual=True)] + tiles[index + 1:index + 5]
        if any(kept.dual for kept in thin(trial, ratios.easy)):
            continue
        if any(kept.dual and kept.length != row for kept in thin(trial, ratios.medium)):
            continue
        tiles[index] = trial[index]
        earliest = tile.tick + _ROWS_BETWEEN_DUALS * row


def _check_mouse(score, easy):
    for first, last in zip(easy, easy[_MOUSE_CLICKS:]):
        if score.seconds(last.tick - first.tick) < _MOUSE_WINDOW - 1e-6:
            raise score.error("too fast for a mouse on EASY; lower the tempo or lengthen the tile", first.tick)


def lay_out(score, row, ratios):
    """The tiles of HARD, for rows of `row` ticks."""
    melody = score.staff.notes
    if melody[0].tick != 0:
        raise score.error("the melody must open with a note, as the backing track starts at the first tap", 0)
    if score.staff.bar % row or score.staff.pickup % row:
        raise score.error("the bar and the pickup must be whole numbers of tiles")
    tiles = _single_tiles(melody, row)
    _add_duals(score, tiles, row, ratios)
    easy = thin(tiles, ratios.easy)
    if len(easy) < 3:
        raise score.error("EASY needs a tile for each of the three stars")
    _check_mouse(score, easy)
    return tiles


def view_notes(tiles):
    """The tile track: two notes on one tick make a pair."""
    return tuple(Note(tile.tick, tile.length, key) for tile in tiles for key in ((60, 64) if tile.dual else (60,)))


def played_notes(score, tiles, row):
    """What the tiles sound: the melody with its accents, and a chord tone for a pair's second finger if it has none."""
    staff = score.staff

    def velocity(tick):
        return 104 if (tick - staff.pickup) % staff.bar == 0 else 94 if tick % row == 0 else 84

    notes = {note.tick: note._replace(velocity=velocity(note.tick)) for note in staff.notes}
    for tile in tiles:
        middle = tile.tick + row // 2
        if tile.dual and middle not in notes:
            ceiling = notes[tile.tick].key - 3
            key = max(ceiling - (ceiling - tone) % 12 for tone in score.chord_at(middle).tones)
            notes[middle] = Note(middle, row // 2, max(key, 21), 66)
    return tuple(sorted(notes.values()))
