// Reads a Standard MIDI File into memory. It decodes and records; it knows nothing of tiles or sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "songs/midi/binary_content_event.h"

namespace tessaly::songs {

enum class MidiFormat { SingleTrack, MultiTrack, MultiSong };
enum class MidiTimeFormat { TicksPerBeat, FamesPerSecond };

struct BinaryContentHeader {
  /// The division with its top bit cleared. In a file timed in frames, its high byte gives the frames per second and
  /// its low byte the ticks per frame.
  int deltaTicksPerQuarterNote = 0;
  songs::MidiFormat MidiFormat = songs::MidiFormat::SingleTrack;
  MidiTimeFormat TimeFormat = MidiTimeFormat::TicksPerBeat;

  /// Ignores anything but 0, 1 and 2.
  void setMidiFormat(int format);
  /// For a file timed in frames: 24, 25, 29.97 (written as 29) or 30, or any other rate that it gives.
  float FramesPerSecond() const;
  int TicksPerFrame() const { return deltaTicksPerQuarterNote & 0xFF; }
};

class MidiLoadError : public std::runtime_error {
 public:
  explicit MidiLoadError(std::string cause) : std::runtime_error("Midi Failed to Load!"), cause(std::move(cause)) {}

  std::string cause;
};

class BinaryContentFile {
 public:
  /// Both throw MidiLoadError.
  explicit BinaryContentFile(ByteView bytes);
  explicit BinaryContentFile(std::string_view resource);

  bool SequencerReady() const { return sequenceReadyFormat; }
  const BinaryContentHeader& MidiHeader() const { return mheader; }
  const std::vector<BinaryContentTrack>& Tracks() const { return tracks; }

  /// The tempo is the caller's to set: reading leaves it at 120. Either setter updates both, and throws for 0.
  std::uint32_t BeatsPerMinute() const { return BPM; }
  void SetBeatsPerMinute(std::uint32_t value);
  std::uint32_t MicroSecondsPerQuarterNote() const { return MPQN; }
  void SetMicroSecondsPerQuarterNote(std::uint32_t value);

  /// All tracks merged in time order, made on first use. None for a file of fewer than two tracks.
  const BinaryContentTrack* CombinedTrack();
  void CombineTracks();

  /// Events of exactly these two kinds, from the combined track when there is one and the originals are not required.
  std::vector<const BinaryContentEvent*> getAllMidiEventsofType(MidiChannelEvent channelKind, MidiMetaEvent metaKind,
                                                                bool isRequireOriginal) const;
  std::vector<const BinaryContentEvent*> getAllMidiEventsofType(std::uint8_t channel, MidiChannelEvent channelKind,
                                                                MidiMetaEvent metaKind, bool isRequireOriginal) const;

  static bool isValidMidiFile(const std::filesystem::path& file);
  /// The variable-length quantity at `currentIndex`, and its length.
  static std::uint32_t ReadDeltaTime(ByteView data, std::size_t currentIndex, int& numOfBytes);
  /// The same for a quantity packed into an integer, first byte lowest. Adds its length to `numOfBytes`.
  static std::uint32_t GetTime(std::uint32_t data, int& numOfBytes);
  static std::uint8_t GetChannel(std::uint8_t statusByte) { return statusByte & 0x0F; }

 private:
  void loadStream(ByteView bytes);

  std::uint32_t BPM = 120;
  std::uint32_t MPQN = 500'000;
  bool sequenceReadyFormat = false;
  BinaryContentHeader mheader;
  std::vector<BinaryContentTrack> tracks;
  std::optional<BinaryContentTrack> combinedTrack;
};

}  // namespace tessaly::songs
