"""The interface's sounds: short effects from effects.ini, and looping music from scores."""

import configparser

from . import BakeError, studio
from .arranger import arrange, make_track
from .notation import QUARTER, Staff
from .score import Score
from .styles import DRUMS, PROGRAMS

_MUSIC_PEAK = -5


def _check_sound(name):
    if name not in PROGRAMS and name not in DRUMS:
        raise BakeError(f'unknown instrument "{name}"')
    return name


def _effect(cache, section):
    tempo, peak, tracks, ticks = section.getint("tempo"), section.getint("peak"), [], 0
    for sound, line in section.items():
        if sound not in ("tempo", "peak", "seconds"):
            staff = Staff(unit=QUARTER // 4)
            staff.read(line)
            tracks.append(make_track(_check_sound(sound), staff.notes))
            ticks = max(ticks, staff.tick)
    if section["seconds"] == "loop":
        return cache.render(studio.loop, tracks, tempo, ticks, peak)
    return cache.render(studio.effect, tracks, tempo, section.getfloat("seconds"), peak)


def _music(cache, file):
    score = Score(file.stem, file.read_text(encoding="utf-8"))
    lead = make_track(score.get("lead", _check_sound), [note._replace(velocity=84) for note in score.staff.notes])
    score.refuse_unknown_fields()
    return cache.render(studio.loop, arrange(score, loops=True) + (lead,), score.tempo, score.staff.tick, _MUSIC_PEAK)


def render_sounds(cache, folder):
    """The future of each clip's folder, by the clip's name."""
    clips = {file.stem: _music(cache, file) for file in sorted(folder.glob("*.score"))}
    effects = configparser.ConfigParser(interpolation=None)
    effects.read(folder / "effects.ini", encoding="utf-8")
    for name in effects.sections():
        try:
            clips[name] = _effect(cache, effects[name])
        except (BakeError, KeyError, ValueError) as error:
            raise BakeError(f"effects.ini: [{name}]: {error}") from None
    return clips
