"""Writes tracks as a Standard MIDI File of the shape that the game reads: format 1, 4/4, one tempo."""

import io

import mido

from .notation import QUARTER

_DRUM_CHANNEL = 9
_PAN, _REVERB = 10, 91  # controllers


def _events(track, channel, reverb):
    yield mido.MetaMessage("track_name", name=track.name)
    yield mido.Message("program_change", channel=channel, program=track.program or 0)
    yield mido.Message("control_change", channel=channel, control=_PAN, value=track.pan)
    yield mido.Message("control_change", channel=channel, control=_REVERB, value=reverb)
    # Velocity 0 sorts first, so on one tick a key is released before it is struck again.
    edges = [(note.tick, note.velocity, note.key) for note in track.notes]
    edges += [(note.end, 0, note.key) for note in track.notes]
    now = 0
    for tick, velocity, key in sorted(edges):
        yield mido.Message("note_on" if velocity else "note_off", channel=channel, note=key, velocity=velocity,
                           time=tick - now)
        now = tick


def encode(tracks, tempo, reverb=0, tail=0):
    """`tail` is the least length in ticks, which gives the last notes time to ring when the file is rendered."""
    conductor = [mido.MetaMessage("time_signature", numerator=4, denominator=4),
                 mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(tempo)),
                 mido.MetaMessage("end_of_track", time=tail)]
    file = mido.MidiFile(type=1, ticks_per_beat=QUARTER)
    file.tracks.append(mido.MidiTrack(conductor))
    channels = (channel for channel in range(16) if channel != _DRUM_CHANNEL)
    for track in tracks:
        channel = _DRUM_CHANNEL if track.program is None else next(channels)
        file.tracks.append(mido.MidiTrack(_events(track, channel, reverb)))
    stream = io.BytesIO()
    file.save(file=stream)
    return stream.getvalue()
