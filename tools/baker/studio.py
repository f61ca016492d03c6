"""The recipes that make files from notes, with FluidSynth, SoX and LAME.

Each fills an empty folder and depends on its arguments alone, so that the cache can stand in for it. Levels are peaks
in dB below full scale, chosen so that a backing track and a handful of ringing samples add up to less than full scale.
"""

import subprocess
from pathlib import Path

from . import BakeError, midi
from .arranger import Track
from .notation import QUARTER, Note

SOUND_FONT = Path("/usr/share/sounds/sf3/MuseScore_General_Lite.sf3")
KEYS = range(21, 109)
BACKING_KBPS = 128

_BACKING_PEAK, _SAMPLE_PEAK = -8.5, -8.5
_RELEASE = 2.0  # seconds that a backing track rings on after its last note
_ROOM = 56  # reverb send
_BAND_TONE = ("highpass", 40, "bass", -7, 220, "treble", 4)  # or the bass takes the headroom, unheard on small speakers


def _run(*command):
    try:
        result = subprocess.run([str(word) for word in command], capture_output=True, text=True, check=False)
    except FileNotFoundError:
        raise BakeError(f"{command[0]} is not installed; see scripts/packages.txt") from None
    if result.returncode:
        raise BakeError(f"{command[0]} failed: {result.stderr.strip()}")


def _sox(*arguments):
    _run("sox", "--no-dither", "-R", *arguments)


def _synthesize(folder, tracks, tempo, seconds, reverb):
    """Renders at least `seconds` to a float WAV, so that nothing clips before the level is set."""
    source, take = folder / "take.mid", folder / "take.wav"
    source.write_bytes(midi.encode(tracks, tempo, reverb, tail=round(seconds * tempo / 60 * QUARTER)))
    _run("fluidsynth", "-niq", "-r", 44100, "-g", 0.3, "-O", "float", "-C", 0, "-R", int(reverb > 0),
         "-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0", "-o", "synth.reverb.room-size=0.6",
         "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.width=0.9", "-o", "synth.reverb.level=0.7",
         "-F", take, SOUND_FONT, source)
    source.unlink()
    return take


def midi_file(folder, tracks, tempo):
    (folder / "song.mid").write_bytes(midi.encode(tracks, tempo))


def backing_track(folder, tracks, tempo):
    """LAME's header records the encoder's delay, so a decoder gives tick 0 at sample 0."""
    seconds = max(note.end for track in tracks for note in track.notes) / QUARTER * 60 / tempo + _RELEASE
    take, master = _synthesize(folder, tracks, tempo, seconds, _ROOM), folder / "master.wav"
    _sox(take, "-b", 16, "-e", "signed", master, "trim", 0, seconds, *_BAND_TONE, "gain", "-n", _BACKING_PEAK,
         "fade", "h", 0, seconds, _RELEASE)
    _run("lame", "--quiet", "-q", 7, "-b", BACKING_KBPS, "--noreplaygain", master, folder / "song.mp3")
    take.unlink()
    master.unlink()


def samples(folder, program, seconds):
    """One mono file for each key, beginning at the attack. The top octaves are eased down, or they would pierce."""
    slot = int(seconds) + 2  # seconds from key to key, which at 60 BPM are quarter notes
    notes = tuple(Note(index * slot * QUARTER, round(seconds * QUARTER), key, 96) for index, key in enumerate(KEYS))
    take = _synthesize(folder, [Track("keys", program, notes)], 60, slot * len(KEYS), reverb=0)
    for index, key in enumerate(KEYS):
        _sox(take, "-C", 2, folder / f"{key}.ogg", "trim", index * slot, seconds + 0.5, "remix", "-", "gain", "-n", -1,
             "silence", 1, "1s", "2%", "fade", "h", 0, seconds, seconds * 0.6,
             "gain", "-n", _SAMPLE_PEAK - max(key - 84, 0) / 4)
    take.unlink()


def effect(folder, tracks, tempo, seconds, peak):
    take = _synthesize(folder, tracks, tempo, seconds + 0.5, _ROOM)
    _sox(take, "-C", 3, folder / "clip.ogg", "gain", "-n", -1, "silence", 1, "1s", "1%",
         "fade", "h", 0, seconds, seconds / 3, "gain", "-n", peak)
    take.unlink()


def loop(folder, tracks, tempo, ticks, peak):
    """Plays the notes twice and keeps the second pass, which opens with the ringing of its own end."""
    again = [track._replace(notes=track.notes + tuple(note._replace(tick=note.tick + ticks) for note in track.notes))
             for track in tracks]
    seconds = ticks / QUARTER * 60 / tempo
    take = _synthesize(folder, again, tempo, 2 * seconds + 0.5, _ROOM)
    _sox(take, "-C", 3, folder / "clip.ogg", "trim", seconds, seconds, "gain", "-n", peak,
         "fade", "t", 0.002, seconds, 0.002)
    take.unlink()
