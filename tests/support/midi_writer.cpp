/*
 * Puts together MIDI files in memory and enciphers test content. Each track's notes become start
 * and end events, sorted by tick and written with the time since the event before; RawMidiFile
 * then wraps the finished tracks in their headers. Called directly, it takes the events as given
 * and does not check them.
 */
#include "support/midi_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/data/settings.h"

namespace tessaly::test {
namespace {

void Append(Bytes& bytes, ByteView more) {
  for (const std::uint8_t byte : more) bytes.push_back(byte);
}

// Writes the highest byte first, as MIDI wants: 480 in two bytes is 01 E0.
void AppendNumber(Bytes& bytes, std::size_t value, int size) {
  while (size-- > 0) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * size)));
}

Bytes Events(const TestTrack& track) {
  Bytes bytes = track.opening;
  if (track.name) {
    // Delta 0, a track name event, and the length in the lowest byte, so a name must stay under
    // 128 bytes: five letters give 00 FF 03 05.
    AppendNumber(bytes, 0x00FF0300 + track.name->size(), 4);
    Append(bytes, AsBytes(*track.name));
  }
  std::vector<std::array<int, 4>> events;  // Tick, status, key, velocity: sorted, an end comes before a start.
  for (const TestNote& note : track.notes) {
    events.push_back({note.tick, 0x90, note.key, note.velocity});
    events.push_back({note.tick + note.length, 0x80, note.key, 0});
  }
  std::ranges::sort(events);
  int now = 0;
  for (const auto& [tick, status, key, velocity] : events) {
    const int delta = tick - std::exchange(now, tick);
    // Seven bits go into a byte, with the high bit set on all but the last: a delta of 480 becomes
    // 83 60.
    for (int shift = 21; shift > 0; shift -= 7) {
      if (delta >> shift) bytes.push_back(0x80 | (delta >> shift & 0x7F));
    }
    for (const int byte : {delta & 0x7F, status, key, velocity}) bytes.push_back(byte);
  }
  return bytes;
}

}  // namespace

Bytes MidiFile(const std::vector<TestTrack>& tracks, int ticksPerQuarter) {
  std::vector<Bytes> raw;
  for (const TestTrack& track : tracks) raw.push_back(Events(track));
  return RawMidiFile(raw, ticksPerQuarter);
}

Bytes RawMidiFile(const std::vector<Bytes>& tracks, int ticksPerQuarter) {
  Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  AppendNumber(file, tracks.size(), 2);
  AppendNumber(file, ticksPerQuarter, 2);
  for (const Bytes& track : tracks) {
    Append(file, AsBytes("MTrk"));
    AppendNumber(file, track.size(), 4);
    Append(file, track);
  }
  return file;
}

Bytes Enciphered(ByteView plain, std::string_view setting) {
  // One derivation of 48 bytes yields both the 32-byte key and the 16-byte initialization vector.
  const Bytes keys =
      Pbkdf2Sha1(Sha256(AsBytes(Settings::Text(setting))), *FromHex(Settings::Text("midiSalt")), 1000, 48);
  return AesCbcEncrypt(plain, ByteView(keys).first(32), ByteView(keys).last(16));
}

}  // namespace tessaly::test
