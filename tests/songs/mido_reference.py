"""Writes a random MIDI file with mido, then prints what mido reads in it: track, key, tick, ticks, seconds."""
import random
import sys

import mido

from mido_notes import notes

path, seed = sys.argv[1], int(sys.argv[2])
random.seed(seed)
tempo = random.randrange(200_000, 900_000)
song = mido.MidiFile(ticks_per_beat=random.choice([96, 480, 960]))
song.add_track().append(mido.MetaMessage("set_tempo", tempo=tempo))
CLUTTER = [
    mido.Message("control_change", control=64, value=127),
    mido.Message("program_change", program=5),
    mido.Message("aftertouch", value=9),
    mido.Message("polytouch", note=60, value=9),
    mido.Message("pitchwheel", pitch=-300),
    mido.Message("sysex", data=[1, 2, 3]),
    mido.MetaMessage("lyrics", text="la" * 100),
    mido.MetaMessage("midi_port", port=1),
]
for name in ("Piano", "View"):
    track, held = song.add_track(name), []
    for _ in range(600):
        wait, choice = random.choice([0, 0, 1, 127, 128, 480, 20_000]), random.random()
        if choice < 0.1:
            track.append(random.choice(CLUTTER).copy(time=wait))
        elif choice < 0.55 or not held:
            held.append(random.randrange(58, 64))
            track.append(mido.Message("note_on", note=held[-1], velocity=random.randrange(1, 128), time=wait))
        else:  # Runs of note_on are written with running status.
            kind = random.choice(["note_on", "note_on", "note_off"])
            track.append(mido.Message(kind, note=held.pop(random.randrange(len(held))), velocity=0, time=wait))
song.save(path)

song = mido.MidiFile(path)
for track, _, key, _, start, length in notes(song):
    print(song.tracks[track].name, key, start, length, mido.tick2second(start, song.ticks_per_beat, tempo))
