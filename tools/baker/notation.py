"""Reads lines of music: a small subset of ABC notation, with chord symbols in double quotes."""

import re
from dataclasses import dataclass, field
from fractions import Fraction
from typing import NamedTuple

from . import BakeError

QUARTER = 480  # ticks
WHOLE = 4 * QUARTER

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_ACCIDENTALS = {"^": 1, "#": 1, "=": 0, "": 0, "_": -1, "b": -1}
_FIFTHS = "FCGDAEB"
_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "5": (0, 7, 7), "aug": (0, 4, 8), "dim": (0, 3, 6), "dim7": (0, 3, 6, 9),
    "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11), "m6": (0, 3, 7, 9), "sus": (0, 5, 7),
}
_CHORD = re.compile(r"([A-G][#b]?)(\w*)(?:/([A-G][#b]?))?")
_TOKEN = re.compile(
    r"""\s*(?: (?P<bar>\|) | "(?P<chord>[^"]*)"
    | (?P<staccato>\.?) (?P<accidental>[_^=]?) (?P<letter>[A-Ga-gz]) (?P<octave>[',]*)
      (?P<count>[1-9]\d*)? (?P<divided>/(?:[1-9]\d*)?)? (?P<tie>-?) )""", re.VERBOSE)


class Note(NamedTuple):
    tick: int
    length: int
    key: int
    velocity: int = 100

    @property
    def end(self):
        return self.tick + self.length


class Chord(NamedTuple):
    """Pitch classes: the bass, then root, third, fifth and any seventh."""
    bass: int
    tones: tuple


def _pitch_class(name):
    return (_STEPS[name[0]] + _ACCIDENTALS[name[1:]]) % 12


def read_chord(symbol):
    match = _CHORD.fullmatch(symbol)
    if not match or match[2] not in _QUALITIES:
        raise BakeError(f'unknown chord "{symbol}"')
    root = _pitch_class(match[1])
    return Chord(_pitch_class(match[3] or match[1]), tuple((root + step) % 12 for step in _QUALITIES[match[2]]))


def key_signature(name):
    """Maps each letter that the key ("D", "Gm", "Bb") alters to its shift in semitones."""
    match = re.fullmatch(r"([A-G])([#b]?)(m?)", name)
    if not match:
        raise BakeError(f'unknown key "{name}"')
    sharps = _FIFTHS.index(match[1]) - 1 + 7 * _ACCIDENTALS[match[2]] - (3 if match[3] else 0)
    return dict.fromkeys(_FIFTHS[:sharps], 1) if sharps >= 0 else dict.fromkeys(_FIFTHS[sharps:], -1)


@dataclass
class Staff:
    """One voice, built up line by line. Lengths are in ticks."""
    unit: int
    bar: int = WHOLE
    pickup: int = 0
    signature: dict = field(default_factory=dict)
    notes: list = field(default_factory=list)
    chords: dict = field(default_factory=dict)  # by the tick at which each begins
    tick: int = 0
    _altered: dict = field(default_factory=dict)  # accidentals hold until the bar line
    _tied: bool = False
    _bar_start: int = 0

    def bar_number(self, tick):
        """A pickup is bar 0."""
        return (tick - self.pickup) // self.bar + 1

    def read(self, line, transpose=0):
        line, position = line.strip(), 0
        try:
            while position < len(line):
                token = _TOKEN.match(line, position)
                if not token:
                    raise BakeError(f'cannot read "{line[position:].split()[0]}"')
                position = token.end()
                if token["bar"]:
                    self._end_bar()
                elif token["chord"] is not None:
                    self.chords[self.tick] = read_chord(token["chord"])
                else:
                    self._add(token, transpose)
        except BakeError as error:
            raise BakeError(f"bar {self.bar_number(self._bar_start)}: {error}") from None

    def _end_bar(self):
        expected = self.pickup if self._bar_start < self.pickup else self.bar
        written = self.tick - self._bar_start
        if written != expected:
            raise BakeError(f"holds {Fraction(written, self.unit)} units, not {Fraction(expected, self.unit)}")
        self._bar_start = self.tick
        self._altered.clear()

    def _add(self, token, transpose):
        divisor = int(token["divided"][1:] or 2) if token["divided"] else 1
        length, remainder = divmod(self.unit * int(token["count"] or 1), divisor)
        if remainder:
            raise BakeError(f'"{token[0].strip()}" is no whole number of ticks')
        key = None if token["letter"] == "z" else self._key(token) + transpose
        if self._tied:
            if key != self.notes[-1].key:
                raise BakeError("a tie joins different notes")
            self.notes[-1] = self.notes[-1]._replace(length=self.notes[-1].length + length)
        elif key is not None:
            if not 21 <= key <= 108:
                raise BakeError(f'"{token[0].strip()}" lies outside the 88 keys')
            self.notes.append(Note(self.tick, length // 2 if token["staccato"] else length, key))
        self._tied = bool(token["tie"]) and key is not None
        self.tick += length

    def _key(self, token):
        letter, marks = token["letter"], token["octave"]
        natural = (72 if letter.islower() else 60) + _STEPS[letter.upper()] + 12 * (marks.count("'") - marks.count(","))
        if token["accidental"]:
            self._altered[natural] = _ACCIDENTALS[token["accidental"]]
        return natural + self._altered.get(natural, self.signature.get(letter.upper(), 0))
