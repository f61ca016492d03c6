"""Prints the notes that mido reads in each MIDI file named on standard input, one path a line.

For each file, in order: "file ok SECONDS_PER_TICK" or "file failed REASON", then a line
"TRACK CHANNEL KEY VELOCITY START LENGTH" for each of its notes, in the order of their ends. A note ends at the next
note-off (or note-on of velocity 0) of its key and channel, the latest start first; a start that no end is left for ends
where its key is next struck on its channel, or at the end of the track; an end without a start makes no note. Every
tick lasts as long as at the file's first tempo.
"""
import bisect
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
        now, starts, strikes, ended = 0, {}, {}, []
        for position, message in enumerate(track):
            now += message.time
            if message.type not in ("note_on", "note_off"):
                continue
            key = (message.channel, message.note)
            waiting = starts.setdefault(key, [])
            if message.type == "note_on" and message.velocity > 0:
                waiting.append((position, now, message.velocity))
                strikes.setdefault(key, []).append((position, now))
            elif waiting:
                begun, start, velocity = waiting.pop()
                ended.append((position, begun, (index, *key, velocity, start, now - start)))
        for key, waiting in starts.items():
            marks = strikes.get(key, [])
            for begun, start, velocity in waiting:
                later = bisect.bisect_right(marks, (begun, now))
                end, tick = marks[later] if later < len(marks) else (len(track), now)
                ended.append((end, begun, (index, *key, velocity, start, tick - start)))
        for _, _, note in sorted(ended):
            yield note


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
