"""Plays a score's chords in its style: the parts of the backing track."""

from typing import NamedTuple

from .notation import Note
from .styles import DRUMS, PROGRAMS, STYLES

_LAST_STRETCH = 0.55  # of the piece; the whole band plays from the first section that begins after it


class Track(NamedTuple):
    """One instrument's notes. A track without a program is played on the drum kit."""
    name: str
    program: int | None
    notes: tuple
    pan: int = 64


def make_track(sound, notes, pan=64):
    if sound in DRUMS:
        return Track(sound, None, tuple(note._replace(key=DRUMS[sound]) for note in notes))
    return Track(sound, PROGRAMS[sound], tuple(notes), pan)


def _lowest_from(key, pitch_class):
    return key + (pitch_class - key) % 12


def _keys(player, step, chord):
    if player.sound in DRUMS:
        return [DRUMS[player.sound]]
    if step in "xo":
        return sorted({_lowest_from(player.register, tone) for tone in chord.tones})
    bass = _lowest_from(player.register, chord.bass)
    third, fifth = (_lowest_from(bass, tone) for tone in chord.tones[1:3])
    return [{"1": bass, "3": third, "5": fifth, "8": bass + 12, "T": third + 12}[step]]


def _strokes(pattern, bar):
    """Yields (offset, length, step) of each sounding step."""
    size = bar // len(pattern)
    for index, step in enumerate(pattern):
        if step not in "-.":
            rest = pattern[index + 1:]
            yield index * size, (1 + len(rest) - len(rest.lstrip("-"))) * size, step


def _entries(score):
    """The first bar line of each stage at which more players join."""
    staff = score.staff
    lines = [start + (staff.pickup - start) % staff.bar for start in score.section_starts[1:]]
    return {1: staff.pickup, 2: next(iter(lines), staff.tick),
            3: next((line for line in lines if line >= _LAST_STRETCH * staff.tick), staff.tick)}


def _play(score, player, first, last):
    strokes = list(_strokes(player.pattern, score.staff.bar))
    for line in range(first, last, score.staff.bar):
        for offset, length, step in strokes:
            start, end = line + offset, min(line + offset + length, last)
            if start >= last:
                break
            velocity = round(player.velocity * (0.72 if step == "o" else 1.0 if offset == 0 else 0.92))
            # A held note moves on with the harmony.
            changes = [] if player.sound in DRUMS else [tick for tick in score.chord_ticks if start < tick < end]
            for begin, finish in zip([start] + changes, changes + [end]):
                for key in _keys(player, step, score.chord_at(begin)):
                    yield Note(begin, (finish - begin) * 15 // 16, key, velocity)


def arrange(score, loops=False):
    """The band's tracks. They close on one held chord under the melody's last note, unless the piece loops."""
    style = STYLES.get(score.style)
    if not style:
        raise score.error(f'unknown style "{score.style}"; there are {", ".join(STYLES)}')
    if score.meter not in style.meters:
        raise score.error(f'the style "{score.style}" does not play in {score.meter}')
    staff, entries = score.staff, _entries(score)
    last = staff.tick if loops else staff.notes[-1].tick
    tracks = []
    for player in style.players:
        notes = list(_play(score, player, entries[player.enters], last))
        if not loops and (player.sound not in DRUMS or player.sound == "kick"):
            step = "x" if "x" in player.pattern else "1"
            notes += [Note(last, staff.bar, key, player.velocity) for key in _keys(player, step, score.chord_at(last))]
        tracks.append(make_track(player.sound, notes, player.pan))
    if not loops and any(player.sound == "snare" for player in style.players):
        crashes = sorted({min(tick, last) for tick in (entries[2], entries[3], last)})
        tracks.append(make_track("crash", [Note(tick, staff.bar, 0, 62) for tick in crashes]))
    return tuple(tracks)
