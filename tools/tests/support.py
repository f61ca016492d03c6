"""Small scores, and independent readers for what the baker writes."""

import array
import hashlib
import io
import json
import os
import subprocess
from pathlib import Path

import mido

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
BAKED = Path(os.environ.get("TESSALY_BAKED_DIR", ROOT / "build/baked"))
SETTINGS = json.loads((ASSETS / "settings.json").read_text(encoding="utf-8"))
RATE = 44100

_FIELDS = {"id": 1, "title": "Scale", "author": "Nobody", "playlists": "popular", "unlock": "free", "genre": "study",
           "mood": "calm", "key": "C", "meter": "4/4", "unit": "1/4", "tempo": 120, "tile": "1/4", "style": "pop",
           "form": "A " * 12}


def score_text(music='"C"C D E F | G2 G2 |', **fields):
    return "".join(f"{name}: {value}\n" for name, value in {**_FIELDS, **fields}.items()) + f"[A] {music}\n"


def run(*command, data=None):
    return subprocess.run([str(word) for word in command], input=data, capture_output=True, check=True).stdout


def decode_local(data):
    key = SETTINGS["localKey"].encode()[:16].ljust(16, b"\0").hex()
    return run("openssl", "enc", "-d", "-aes-128-cbc", "-a", "-A", "-K", key, "-iv", key, data=data)


def read_midi(file, key_name="midiKey"):
    """Deciphers with the openssl tool; gives each named track's notes as (tick, length, key, velocity)."""
    password = hashlib.sha256(SETTINGS[key_name].encode()).digest()
    stream = hashlib.pbkdf2_hmac("sha1", password, bytes.fromhex(SETTINGS["midiSalt"]), 1000, 48).hex()
    plain = run("openssl", "enc", "-d", "-aes-256-cbc", "-K", stream[:64], "-iv", stream[64:], "-in", file)
    tracks = {}
    for track in mido.MidiFile(file=io.BytesIO(plain)).tracks:
        tick, held = 0, {}
        for message in track:
            tick += message.time
            if message.type == "note_on":
                assert message.note not in held, f"{file.name}: key {message.note} is struck twice at {tick}"
                held[message.note] = tick, message.velocity
            elif message.type == "note_off":
                start, velocity = held.pop(message.note)
                tracks.setdefault(track.name, []).append((start, tick - start, message.note, velocity))
    return {name: sorted(notes) for name, notes in tracks.items()}


def read_audio(file, *effects):
    """The first channel, as floats."""
    source, data = [file], None
    if file.suffix == ".mp3":
        source, data = ["-t", "wav", "-"], run("lame", "--quiet", "--decode", file, "-")
    return array.array("f", run("sox", *source, "-t", "f32", "-", "remix", 1, *effects, data=data))


def onset(samples, threshold):
    """Seconds until the sound first passes the threshold."""
    return next(index for index, value in enumerate(samples) if abs(value) > threshold) / RATE
