"""Joins the files of assets/text into the one localisation table."""

import re

from . import BakeError

HEADER = ("id", "note", "English", "Vietnamese", "Spanish")


def _check(cells, place):
    if len(cells) != len(HEADER) or not re.fullmatch(r"[0-9]+", cells[0]):
        raise BakeError(f"{place}: expected {len(HEADER)} tab-separated cells: {', '.join(HEADER)}")
    for language, text in zip(HEADER[2:], cells[2:]):
        if not text.strip():
            raise BakeError(f"{place}: text {cells[0]} has no {language}")


def read_texts(files):
    """Rows by id. A file may open with the header, and hold blank lines and comments ("#" or "//")."""
    rows, places = {}, {}
    for file in files:
        for number, line in enumerate(file.read_text(encoding="utf-8-sig").split("\n"), 1):
            cells, place = line.split("\t"), f"{file.name}:{number}"
            if not line.strip() or line.startswith(("#", "//")) or cells[0].lower() == "id":
                continue
            _check(cells, place)
            text_id = int(cells[0])
            if text_id in rows:
                raise BakeError(f"{place}: text {text_id} is already in {places[text_id]}")
            rows[text_id], places[text_id] = cells, place
    if 1 not in rows:
        raise BakeError("text 1 is missing; the game counts its languages by it")
    return rows


def localization_table(rows):
    """The game's parser ends a row's last cell at the carriage return."""
    return "".join("\t".join(cells) + "\r\n" for cells in [HEADER] + [rows[key] for key in sorted(rows)])
