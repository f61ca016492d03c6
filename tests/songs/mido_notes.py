"""Prints the notes that mido reads in each MIDI file named on standard input, one path a line.

For each file, in order: "file ok SECONDS_PER_TICK" or "file failed REASON", then a line
"TRACK CHANNEL KEY VELOCITY START LENGTH" for each of its notes. A note ends at the next note-off (or note-on of velocity
0) of its key and channel, the latest start first; an end without a start and a start without an end make no note.
Every tick lasts as long as at the file's first tempo.
"""
import sys

import mido


def seconds_per_tick(song):
    tempo = next((m.tempo for track in song.tracks for m in track if m.type == "set_tempo"), 500_000)
    division = song.ticks_per_beat
    if division & 0x8000:  # Frames per second (29 stands for 29.97) and ticks per frame.
        frames = 256 - (division >> 8)
        return 1 / ((30000 / 1001 if frames == 29 else frames) * (division & 0xFF))
    return tempo / 1e6 / division


def notes(song):
    for index, track in enumerate(song.tracks):
        now, starts = 0, {}
        for message in track:
            now += message.time
            if message.type not in ("note_on", "note_off"):
                continue
            waiting = starts.setdefault((message.channel, message.note), [])
            if message.type == "note_on" and message.velocity > 0:
                waiting.append((now, message.velocity))
            elif waiting:
                start, velocity = waiting.pop()
                yield index, message.channel, message.note, velocity, start, now - start


if __name__ == "__main__":
    for path in sys.stdin.read().splitlines():
        try:
            song = mido.MidiFile(path)
            found = list(notes(song))
            print("file ok", repr(seconds_per_tick(song)))
        except Exception as error:  # mido refuses it: the reader under test need only fail cleanly.
            print("file failed", type(error).__name__, str(error).replace("\n", " "))
            continue
        for note in found:
            print(*note)
