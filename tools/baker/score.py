"""A score file: "name: value" lines, then the tune's sections as "[Name] music" lines."""

import re
from bisect import bisect_right
from fractions import Fraction

from . import BakeError
from .notation import QUARTER, WHOLE, Staff, key_signature


def _ticks(text):
    ticks = Fraction(text) * WHOLE
    if ticks <= 0 or ticks.denominator != 1:
        raise ValueError(text)
    return int(ticks)


class Score:
    """The melody and chords of a piece, with its form played out. Raises BakeError, naming the piece and the bar."""

    def __init__(self, name, text):
        self.name = name
        self._fields, sections = self._split(text)
        self._asked = set()
        self.tempo = self.get("tempo", int)  # quarter notes a minute
        if not 20 <= self.tempo <= 400:
            raise self.error("the tempo must lie between 20 and 400")
        self.meter = self.get("meter")
        self.style = self.get("style")
        unit = self.get("unit", _ticks)
        self.staff = Staff(unit, self.get("meter", _ticks), self.get("pickup", int, 0) * unit,
                           self.get("key", key_signature))
        self.section_starts = []
        for entry in self.get("form").split():
            self._play(entry, sections)
        if not self.staff.notes or not self.staff.chords:
            raise self.error("a score needs notes and chords")
        self.chord_ticks = sorted(self.staff.chords)

    def get(self, name, convert=str, default=None):
        self._asked.add(name)
        if name not in self._fields:
            if default is None:
                raise self.error(f'"{name}:" is missing')
            return default
        try:
            return convert(self._fields[name])
        except (ValueError, KeyError, ZeroDivisionError, BakeError):
            raise self.error(f'"{name}: {self._fields[name]}" is not understood') from None

    def get_ticks(self, name):
        return self.get(name, _ticks)

    def refuse_unknown_fields(self):
        """Call after the last get(): a misspelt field would otherwise pass unnoticed."""
        for name in self._fields.keys() - self._asked:
            raise self.error(f'unknown field "{name}"')

    def error(self, message, tick=None):
        place = "" if tick is None else f"bar {self.staff.bar_number(tick)}: "
        return BakeError(f"{self.name}: {place}{message}")

    def seconds(self, ticks):
        return ticks / QUARTER * 60 / self.tempo

    def chord_at(self, tick):
        """The first chord also stands for a pickup that has none."""
        return self.staff.chords[self.chord_ticks[max(bisect_right(self.chord_ticks, tick) - 1, 0)]]

    def _split(self, text):
        fields, sections, section = {}, {}, None
        for number, line in enumerate(text.splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            if match := re.fullmatch(r"\[(\w+)\](.*)", line):
                section = sections[match[1]] = [match[2]]
            elif section:
                section.append(line)
            elif match := re.fullmatch(r"(\w+):(.*)", line):
                fields[match[1]] = match[2].strip()
            else:
                raise self.error(f'line {number} is neither "name: value" nor a section')
        return fields, sections

    def _play(self, entry, sections):
        name = entry.rstrip("',")
        if name not in sections:
            raise self.error(f'the form names a section "{name}" that is not there')
        self.section_starts.append(self.staff.tick)
        try:
            self.staff.read(" ".join(sections[name]), transpose=12 * (entry.count("'") - entry.count(",")))
        except BakeError as error:
            raise self.error(f"{error} (section {name})") from None
