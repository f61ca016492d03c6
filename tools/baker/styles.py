"""The bands that accompany a melody.

A pattern divides one bar into equal steps. "1", "3", "5", "8" and "T" play the bass note, third, fifth, octave and
tenth of the current chord, "x" the whole chord (or the drum), "o" the same softly; "-" holds and "." rests.
"""

from typing import NamedTuple

# General MIDI programs, counted from 0.
PROGRAMS = {
    "piano": 0, "electric_piano": 4, "harpsichord": 6, "celesta": 8, "glockenspiel": 9, "music_box": 10,
    "vibraphone": 11, "marimba": 12, "bells": 14, "accordion": 21, "guitar": 24, "steel_guitar": 25, "upright_bass": 32,
    "electric_bass": 33, "cello": 42, "tremolo": 44, "pizzicato": 45, "harp": 46, "timpani": 47, "strings": 48,
    "choir": 52, "trumpet": 56, "trombone": 57, "tuba": 58, "horn": 60, "brass": 61, "bassoon": 70, "clarinet": 71,
    "flute": 73, "pad": 89, "banjo": 105, "kalimba": 108, "woodblock": 115,
}
DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "hat": 42, "low_tom": 45, "crash": 49, "ride": 51, "tambourine": 54,
    "shaker": 70, "triangle": 81, "sleigh_bells": 83,
}
BASS, TENOR, MIDDLE, HIGH = 33, 43, 53, 60  # the lowest key of each register


class Player(NamedTuple):
    sound: str
    pattern: str
    velocity: int
    register: int = MIDDLE
    enters: int = 1  # 1 from the start, 2 after the opening section, 3 for the last stretch
    pan: int = 64


class Style(NamedTuple):
    meters: tuple
    players: tuple


def _style(meters, *players):
    return Style(tuple(meters.split()), players)


STYLES = {
    "pop": _style(
        "4/4",
        Player("electric_bass", "1--11-5-", 92, BASS), Player("electric_piano", "x--x--o-", 62, pan=46),
        Player("strings", "x", 52, enters=2, pan=80), Player("steel_guitar", "158T85T8", 52, TENOR, 3, 92),
        Player("kick", "x...x...", 84), Player("hat", "xoxoxoxo", 52), Player("snare", "..x...x.", 68, enters=2),
        Player("tambourine", ".x.x.x.x", 44, enters=3)),
    "ballad": _style(
        "4/4",
        Player("upright_bass", "1-1-", 88, BASS), Player("harp", "158T158T", 66, TENOR, pan=44),
        Player("strings", "x", 54, pan=82), Player("cello", "1", 56, TENOR, 3, 72),
        Player("kick", "x..ox...", 62, enters=2), Player("shaker", "xoxoxoxo", 44, enters=2),
        Player("rim", "..x...x.", 58, enters=3)),
    "sleigh": _style(
        "4/4",
        Player("upright_bass", "1-5-", 98, BASS), Player("steel_guitar", ".x.x", 60, pan=44),
        Player("strings", "x", 50, enters=2, pan=82), Player("celesta", "1585", 52, HIGH, 3, 90),
        Player("sleigh_bells", "xoxo", 64), Player("kick", "x.x.", 72, enters=2),
        Player("snare", ".x.x", 52, enters=3)),
    "dixie": _style(
        "4/4",
        Player("upright_bass", "1358", 98, BASS), Player("banjo", "o.x.o.x.", 56, pan=42),
        Player("brass", "x-.....o....", 58, enters=2, pan=84), Player("trombone", "1-5-", 58, TENOR, 3, 74),
        Player("ride", "x..x.ox..x.o", 58), Player("kick", "x.x.", 66), Player("snare", ".x.x", 54, enters=2)),
    "chamber": _style(
        "4/4",
        Player("pizzicato", "1.1.1.5.", 92, BASS), Player("cello", "11111111", 58, TENOR, pan=80),
        Player("harpsichord", "x-o-x-o-", 52, pan=42), Player("strings", "x", 58, enters=2),
        Player("kick", "x...x...", 70, enters=2), Player("hat", ".x.x.x.x", 46, enters=2),
        Player("snare", "..x...x.", 56, enters=3)),
    "stomp": _style(
        "4/4",
        Player("electric_bass", "18181818", 88, BASS), Player("accordion", ".x.x.x.x", 58, pan=44),
        Player("strings", "x", 56, enters=2, pan=84), Player("kick", "xxxx", 82), Player("hat", ".x.x.x.x", 58),
        Player("clap", ".x.x", 62, enters=2), Player("tambourine", "xoxoxoxo", 48, enters=3)),
    "trolls": _style(
        "4/4",
        Player("pizzicato", "1515", 98, BASS), Player("bassoon", "1.5.1.5.", 70, TENOR, pan=48),
        Player("tremolo", "x", 54, enters=2, pan=82), Player("brass", ".x.x.x.x", 60, enters=3, pan=44),
        Player("kick", "xoxo", 78), Player("hat", ".x.x.x.x", 52, enters=2), Player("snare", ".x.x", 70, enters=3)),
    "flowing": _style(
        "2/4",
        Player("upright_bass", "1", 84, BASS), Player("strings", "x", 54, pan=80),
        Player("guitar", "158T", 52, TENOR, 2, 42), Player("shaker", "xoxo", 42, enters=2),
        Player("kick", "x..o", 58, enters=3), Player("rim", ".x", 52, enters=3)),
    "galop": _style(
        "2/4",
        Player("upright_bass", "1.5.", 100, BASS), Player("pizzicato", ".x.x", 70, pan=44),
        Player("horn", "x", 54, enters=2, pan=84), Player("brass", ".x.x", 58, enters=3, pan=76),
        Player("kick", "xx", 76), Player("snare", "..xo..xo", 52, enters=2), Player("triangle", "xx", 46, enters=3)),
    "rag": _style(
        "2/4",
        Player("upright_bass", "1.5.", 98, BASS), Player("banjo", ".x.x", 58, pan=44),
        Player("tuba", "1.5.", 64, BASS, 2), Player("clarinet", "x", 44, enters=3, pan=86),
        Player("hat", "oxox", 50), Player("kick", "xx", 62, enters=2), Player("rim", ".x.x", 56, enters=2)),
    "waltz": _style(
        "3/4",
        Player("upright_bass", "1-.", 98, BASS), Player("pizzicato", ".xo", 70, pan=44),
        Player("strings", "x", 52, enters=2, pan=82), Player("horn", "..x.x.", 52, enters=3, pan=74),
        Player("kick", "x..", 58, enters=2), Player("triangle", "x..", 40, enters=3),
        Player("hat", ".xo", 44, enters=2)),
    "minuet": _style(
        "3/4",
        Player("pizzicato", "1.5", 90, BASS), Player("harpsichord", "x-o", 52, pan=42),
        Player("cello", "1", 58, TENOR, pan=78), Player("strings", "x", 50, enters=2),
        Player("tambourine", "x..o.o", 40, enters=3)),
    "lullaby": _style(
        "3/4 3/8",
        Player("upright_bass", "1", 80, BASS), Player("harp", "158T85", 64, TENOR, pan=44),
        Player("strings", "x", 48, pan=82), Player("choir", "x", 46, enters=3)),
    "carol": _style(
        "3/4",
        Player("electric_bass", "1-11-1", 88, BASS), Player("strings", "x", 62, pan=80),
        Player("harp", "158T85", 60, TENOR, pan=42), Player("bells", "1", 54, HIGH, 2, 90),
        Player("choir", "x", 60, enters=3), Player("kick", "x..o..", 80),
        Player("sleigh_bells", "xoxoxo", 50, enters=2), Player("snare", "....x.", 60, enters=3)),
    "folk": _style(
        "6/8",
        Player("upright_bass", "1-", 88, BASS), Player("guitar", "158T85", 72, TENOR, pan=44),
        Player("strings", "x", 50, enters=2, pan=82), Player("low_tom", "x..o.o", 48, enters=2),
        Player("tambourine", "...x..", 44, enters=3)),
    "lounge": _style(
        "4/4",
        Player("upright_bass", "1--51-5-", 84, BASS), Player("electric_piano", "x--o-x--", 54, pan=48),
        Player("pad", "x", 46, pan=80), Player("shaker", "xoxoxoxo", 38), Player("kick", "x..ox...", 52),
        Player("rim", "..x...x.", 42)),
}
