"""The configuration files: those written by hand in assets/config, checked, and those derived from other sources."""

import json

from . import BakeError
from .song import versioned
from .studio import KEYS

# Each file with its field in the version record.
VERSION_FIELDS = {
    "gameconfig": "config", "songdataconfig": "songData", "localization": "localization", "levelconfig": "configLevel",
    "levelrewardconfig": "levelReward", "questconfig": "dailyQuest", "instrumentconfig": "instrument",
    "dailypopupconfig": "dailyPopup", "dailyrewardconfig": "dailyReward", "tabconfig": "songTab",
    "chooseartistconfig": "chooseArtist", "personaltutconfig": "personalTut",
}
WRITTEN_TABLES = ("levelconfig", "levelrewardconfig", "questconfig", "dailypopupconfig", "dailyrewardconfig",
                  "chooseartistconfig")


def to_tsv(rows):
    return "".join("\t".join(map(str, row)) + "\n" for row in rows)


def read_table(file):
    """The rows of a tab-separated file, each by the names in its header. One bad row would cost the game the table."""
    header, *lines = file.read_text(encoding="utf-8").split("\n")
    names, rows = header.split("\t"), []
    for number, line in enumerate(lines, 2):
        if line and not line.startswith("//"):
            cells = line.split("\t")
            if len(cells) != len(names):
                raise BakeError(f"{file.name}:{number}: {len(cells)} cells under {len(names)} columns")
            rows.append(dict(zip(names, cells)))
    if not rows:
        raise BakeError(f"{file.name}: a table needs at least one row")
    return rows


def read_json(file):
    try:
        return json.loads(file.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        raise BakeError(f"{file.name}:{error.lineno}: {error.msg}") from None


def instrument_table(instruments):
    header = ("Id Name IdLocalization Desc Image LevelUnlock Sound Sub SubVelocity MinVelocity MaxVelocity StopEnd "
              "StopTouchUp reserved").split()
    sounds = ",".join(str(key) if key in KEYS else "" for key in range(1, KEYS.stop))  # the list begins at key 1
    return [header] + [
        [number, row["name"], row["text"], row["description"], f"card_{row['name'].lower()}", row["level"], sounds,
         "", "", "", "", 0, 0, 0] for number, row in enumerate(instruments, 1)]


def first_song_table(artists, songs):
    """Each artist's first song in the catalog."""
    first = {song.author: song.id for song in reversed(songs)}
    return [["artistId", "name", "songId"]] + [[row["artistId"], row["name"], first[row["name"]]] for row in artists]


def check_references(tables, tabs, instruments, songs, texts, covers):
    """Refuses a row that names a song, text or picture that is not there, and a bonus song that nothing gives away."""
    def require(source, kind, wanted, present):
        for missing in sorted(set(wanted) - {str(item) for item in present}):
            raise BakeError(f"{source}: there is no {kind} {missing}")

    song_ids = [song.id for song in songs]
    quests, artists = tables["questconfig"], tables["chooseartistconfig"]
    gifts = [row["songId"] for row in tables["dailyrewardconfig"] if row["songId"] != "0"]
    require("dailyrewardconfig", "song", gifts, song_ids)
    require("dailyrewardconfig", "day for bonus song", [str(s.id) for s in songs if "bonus" in s.unlock], gifts)
    require("questconfig", "song", [n for row in quests for n in row["poolSongIds"].split(":") if n], song_ids)
    require("questconfig", "text", [row["descriptionLocalize"] for row in quests], texts)
    require("tabconfig", "text", [str(tab["idLocalization"]) for tab in tabs["tabs"]], texts)
    require("instruments", "text", [row["text"] for row in instruments], texts)
    require("chooseartistconfig", "cover", [row["cover"] for row in artists], covers)
    require("chooseartistconfig", "song by", [row["name"] for row in artists], [song.author for song in songs])


def version_record(numbers, files):
    record = dict(numbers)
    for name, field in VERSION_FIELDS.items():
        record[field] = versioned(numbers[field], files[name])
    record["version"] = versioned(numbers["version"], json.dumps(record))
    return record
