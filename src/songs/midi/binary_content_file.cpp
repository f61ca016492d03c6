/*
 * Decodes the bytes of a MIDI file into tracks of events, and answers queries on them. A
 * constructor hands the bytes to loadStream, which reads the header, then cuts out one chunk per
 * track and has ReadTrack decode it through a Cursor that moves forward. Running out of bytes
 * throws MidiLoadError, so a file that was constructed has been read up to its last declared
 * track. The events own their text and data, so the source bytes are not needed afterwards.
 * CombineTracks later merges copies of the events, and rewrites sampleTime in the originals too.
 */
#include "songs/midi/binary_content_file.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/base/log.h"
#include "platform/data/assets.h"

namespace tessaly::songs {
namespace {

/// A last chunk that claims more bytes than the file has is filled with zeros, up to this many. Every three zeros
/// decode as one more event, so the allowance is kept small.
/// Kept against unsafe input: a length field of gigabytes would otherwise be filled and read through, up to a crash.
constexpr std::size_t kMaxShortfall = 64 << 10;

// A view of the bytes still unread, which it does not own: they must outlive it. A copy advances
// on its own, and Peek relies on that to read a byte without consuming it.
class Cursor {
 public:
  explicit Cursor(ByteView bytes) : rest(bytes) {}

  std::size_t Left() const { return rest.size(); }

  ByteView Take(std::size_t count) {
    if (count > rest.size()) throw MidiLoadError("Unexpected end of data");
    const ByteView taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
  }

  std::uint8_t Byte() { return Take(1)[0]; }
  std::uint8_t Peek() const { return Cursor(rest).Byte(); }

  // Holds four bytes at most, as earlier ones would be shifted out. The bytes 01 E0 give 1 * 256 +
  // 224 = 480.
  std::uint32_t BigEndian(std::size_t size) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : Take(size)) value = value << 8 | byte;
    return value;
  }

  // Each byte adds seven bits, highest first, and a set top bit says that another follows: 81 48
  // gives 1 * 128 + 72 = 200. The limit of four bytes keeps the value within 28 bits, so it cannot
  // overflow.
  std::uint32_t VariableLength() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t byte = Byte();
      value = value << 7 | (byte & 0x7F);
      if (byte < 0x80) return value;
    }
    throw MidiLoadError("Invalid Var Int");
  }

  // Consumes the four bytes even when they do not match, so a caller cannot try a second tag at
  // the same place. Both callers throw on a mismatch.
  bool TakeTag(std::string_view tag) { return Left() >= 4 && std::ranges::equal(Take(4), tag); }

 private:
  ByteView rest;
};

void AddOnce(std::vector<std::uint8_t>& programs, std::uint8_t program) {
  if (std::ranges::count(programs, program) == 0) programs.push_back(program);
}

void ReadChannelEvent(Cursor& in, std::uint8_t status, BinaryContentEvent& event, BinaryContentTrack& track) {
  using enum MidiChannelEvent;
  constexpr MidiChannelEvent kKinds[] = {Note_Off,           Note_On,   Note_Aftertouch, Controller, Program_Change,
                                         Channel_Aftertouch, Pitch_Bend};
  // The status must lie in 0x80 to 0xEF, which ReadTrack ensures, or the index leaves the table.
  // For 0x93 it is 9 - 8 = 1, a Note_On, and the low half gives channel 3.
  const MidiChannelEvent kind = event.midiChannelEvent = kKinds[(status >> 4) - 8];
  event.Parameters[0] = event.channel = BinaryContentFile::GetChannel(status);
  event.parameter1 = in.Byte();
  // These two kinds carry a single data byte. Reading a second would swallow the next event's
  // delta time and shift the rest of the track.
  if (kind != Program_Change && kind != Channel_Aftertouch) event.parameter2 = in.Byte();

  if (kind == Note_On || kind == Note_Off || kind == Controller) {
    event.Parameters[1] = event.parameter1;
    event.Parameters[2] = event.parameter2;
  } else if (kind == Program_Change) {
    event.Parameters[1] = event.parameter1;
    AddOnce(event.channel == BinaryContentHelper::Drum_Channel ? track.drumPrograms : track.programs, event.parameter1);
  } else if (kind == Pitch_Bend) {
    // Two seven-bit halves, low one first, are centred on 8192 and scaled to run from -1 to just
    // under 1. The bytes 00 40 give 64 * 128 + 0 - 8192 = 0, no bend.
    event.Parameters[1] = (event.parameter2 * 128 + event.parameter1 - 8192) / 8192.0;
  }
  // The count goes up before a note-on of velocity 0 is turned into a Note_Off, so a track that
  // ends its notes that way counts each of them twice.
  if (kind == Note_On) {
    ++track.notesPlayed;
    if (event.parameter2 == 0) event.midiChannelEvent = Note_Off;
  }
}

MidiMetaEvent MetaKind(std::uint8_t type) {
  using enum MidiMetaEvent;
  // The first eight types are numbered in the order of the enumeration.
  if (type <= 0x07) return static_cast<MidiMetaEvent>(static_cast<int>(Sequence_Number) + type);
  constexpr std::pair<std::uint8_t, MidiMetaEvent> kOthers[] = {{0x20, Midi_Channel_Prefix_Assignment},
                                                                {0x2F, End_of_Track},
                                                                {0x51, Tempo},
                                                                {0x54, Smpte_Offset},
                                                                {0x58, Time_Signature},
                                                                {0x59, Key_Signature},
                                                                {0x7F, Sequencer_Specific_Event}};
  for (const auto& [number, kind] : kOthers) {
    if (number == type) return kind;
  }
  // The event then has neither a meta nor a channel kind, and passes both isMetaEvent and
  // isChannelEvent.
  return None;
}

void ReadMetaEvent(Cursor& in, BinaryContentEvent& event, BinaryContentTrack& track) {
  using enum MidiMetaEvent;
  const MidiMetaEvent kind = event.midiMetaEvent = MetaKind(in.Byte());
  const std::uint32_t length = in.VariableLength();
  // The payload is taken whole before the kind matters, so an event that the switch does not
  // handle is still stepped over correctly.
  const ByteView data = in.Take(length);
  const std::string text(data.begin(), data.end());
  auto& parameters = event.Parameters;
  switch (kind) {
    case Text_Event:
    case Copyright_Notice:
    case Sequence_Or_Track_Name:
      parameters[0] = event.parameter1 = static_cast<std::uint8_t>(length);
      parameters[1] = text;
      break;
    case Instrument_Name:
    case Lyric_Text:
    case Marker_Text:
    case Cue_Point:
      parameters[0] = text;
      break;
    case Midi_Channel_Prefix_Assignment:
      parameters[0] = event.parameter1 = static_cast<std::uint8_t>(length);
      if (!data.empty()) parameters[1] = data[0];
      break;
    case Tempo:
      // A payload under three bytes throws here. The bytes 07 A1 20 give 500000 microseconds per
      // quarter note, which is 120 beats per minute.
      parameters[0] = Cursor(data).BigEndian(3);
      parameters[4] = length;
      break;
    case Smpte_Offset:
    case Time_Signature:
    case Key_Signature:
      // A short payload fills just the slots it has bytes for. The others stay empty, so a reader
      // must check a slot before using it.
      std::copy_n(data.begin(), std::min(length, kind == Key_Signature ? 2u : 4u), parameters.begin());
      break;
    case Sequencer_Specific_Event:
      parameters[0] = std::vector(data.begin(), data.end());
      parameters[4] = length;
      break;
    default:
      break;
  }
  if (kind == Sequence_Or_Track_Name) track.trackName = text;
  if (kind == Copyright_Notice) track.copyrightNotice = text;
  if (kind == Lyric_Text) track.lyricText = text;
  if (kind == Marker_Text) track.markerText = text;
}

// Runs until the chunk is used up; an End_of_Track event does not stop it. Each round consumes at
// least the delta time, so the loop ends.
BinaryContentTrack ReadTrack(Cursor in) {
  BinaryContentTrack track;
  std::uint8_t runningStatus = 0;
  bool afterSystemEvent = false;  // Since the last channel event.
  bool warned = false;
  while (in.Left() > 0) {
    BinaryContentEvent& event = track.midiEvents.emplace_back();
    event.sampleTime = event.deltaTime = in.VariableLength();
    // The sum goes to the track first and then to the event: deltas of 0, 480 and 240 give times
    // of 0, 480 and 720.
    event.deltaTimeFromStart = track.totalTime += event.deltaTime;

    // Only a peek, because a byte below 0x80 is already the first data byte of an event that
    // reuses the last channel status. It has to stay for ReadChannelEvent.
    const bool ownStatus = in.Peek() >= 0x80;
    const std::uint8_t status = ownStatus ? in.Byte() : runningStatus;
    // Kept so that a track keeps its step, a plainly wrong result otherwise: data bytes after a meta or
    // system-exclusive event read under the channel status before it, as other readers take them, rather than
    // being skipped byte by byte, each after a delta time.
    if (!ownStatus && status != 0 && afterSystemEvent && !std::exchange(warned, true)) {
      Log::Warning(
          "A data byte at tick {} follows a meta or system-exclusive event. It is read under the status "
          "before that event in this track",
          event.deltaTimeFromStart);
    }
    // Kept so that the events after a system-exclusive one are not misread, a plainly wrong result: a whole message
    // (F0), a later packet of one or an escape (F7) gives its size, and scanning for F7 would end it early or late.
    if (status == 0xFF) {
      afterSystemEvent = true;
      ReadMetaEvent(in, event, track);
    } else if (status == 0xF0 || status == 0xF7) {
      afterSystemEvent = true;
      in.Take(in.VariableLength());
    } else if (status == 0) {
      // Both warnings share one flag, so a track logs one of them at most, however many such bytes
      // it has.
      if (!std::exchange(warned, true)) {
        Log::Warning("A data byte has no status at tick {}. Such bytes are skipped in this track",
                     event.deltaTimeFromStart);
      }
      in.Byte();
    } else if (status < 0xF0) {
      afterSystemEvent = false;
      // Channel events alone set the running status. After 90 3C 40, a delta time followed by 3C
      // 00 is read as another 0x90 event, here the end of key 60.
      ReadChannelEvent(in, runningStatus = status, event, track);
    }
  }
  return track;
}

// Converts both ways, since tempo and beat length are each 60,000,000 divided by the other: 120
// gives 500000, and 500000 gives 120. The division drops the fraction, so 428572 gives 139.
std::uint32_t PerMinute(std::uint32_t value) {
  // Kept so that a tempo of 0 is no crash: it would divide by zero.
  if (value == 0) throw MidiLoadError("The tempo is 0");
  return BinaryContentHelper::MicroSecondsPerMinute / value;
}

}  // namespace

void BinaryContentHeader::setMidiFormat(int format) {
  if (format >= 0 && format <= 2) MidiFormat = static_cast<songs::MidiFormat>(format);
}

float BinaryContentHeader::FramesPerSecond() const {
  // The high byte of the division is the rate, negated.
  const int frames = 256 - ((deltaTicksPerQuarterNote >> 8) | 0x80);
  return frames == 29 ? 30000.0f / 1001.0f : static_cast<float>(frames);
}

BinaryContentFile::BinaryContentFile(ByteView bytes) { loadStream(bytes); }

BinaryContentFile::BinaryContentFile(std::string_view resource) {
  const auto bytes = Resources::Read(resource);
  if (!bytes) throw MidiLoadError("No such resource");
  loadStream(AsBytes(*bytes));
}

void BinaryContentFile::loadStream(ByteView bytes) {
  Cursor in(bytes);
  if (!in.TakeTag("MThd")) throw MidiLoadError("Not a valid midi file!");
  const std::uint32_t headerLength = in.BigEndian(4);
  mheader.setMidiFormat(static_cast<int>(in.BigEndian(2)));
  // Read as signed, so a count of 0x8000 or more turns negative and is refused below.
  const auto trackCount = static_cast<std::int16_t>(in.BigEndian(2));
  const std::uint32_t division = in.BigEndian(2);
  // Kept so that a longer header is not read as a track, a plainly wrong result: later versions of the format may add
  // fields, which are skipped. A header that says it is shorter is still read as six bytes.
  if (headerLength > 6) in.Take(headerLength - 6);
  mheader.deltaTicksPerQuarterNote = static_cast<int>(division & 0x7FFF);
  mheader.TimeFormat = division & 0x8000 ? MidiTimeFormat::FamesPerSecond : MidiTimeFormat::TicksPerBeat;
  if (trackCount < 0) throw MidiLoadError("Negative track count");

  for (int i = 0; i < trackCount; ++i) {
    if (!in.TakeTag("MTrk")) throw MidiLoadError("Invalid track!");
    const std::size_t length = in.BigEndian(4);
    if (length > in.Left() + kMaxShortfall) throw MidiLoadError("A track is longer than the file");
    // Takes what is there, and the resize below adds the missing zeros: a chunk of 100 bytes with
    // 60 left gets 40. Nothing remains after that, so a further declared track fails on its tag.
    const ByteView present = in.Take(std::min(length, in.Left()));
    std::vector<std::uint8_t> data(present.begin(), present.end());
    data.resize(length);
    tracks.push_back(ReadTrack(Cursor(data)));
  }
}

void BinaryContentFile::SetBeatsPerMinute(std::uint32_t value) {
  // This comes first because it throws for 0, which leaves both values as they were.
  MPQN = PerMinute(value);
  BPM = value;
}

void BinaryContentFile::SetMicroSecondsPerQuarterNote(std::uint32_t value) {
  BPM = PerMinute(value);
  MPQN = value;
}

// The pointer leads into this object, and a later call of CombineTracks replaces the track behind
// it.
const BinaryContentTrack* BinaryContentFile::CombinedTrack() {
  if (!combinedTrack) CombineTracks();
  return combinedTrack ? &*combinedTrack : nullptr;
}

void BinaryContentFile::CombineTracks() {
  if (tracks.size() < 2) return;
  BinaryContentTrack& combined = combinedTrack.emplace();
  std::vector<BinaryContentEvent*> events;
  for (BinaryContentTrack& track : tracks) {
    // Every list starts out with program 0, the combined one included, so plain appending would
    // repeat it.
    for (const std::uint8_t program : track.programs) AddOnce(combined.programs, program);
    for (const std::uint8_t program : track.drumPrograms) AddOnce(combined.drumPrograms, program);
    combined.notesPlayed += track.notesPlayed;
    for (BinaryContentEvent& event : track.midiEvents) events.push_back(&event);
  }
  // The sort must be stable: events on the same tick keep the order of their tracks, and within a
  // track the order in which they were read.
  std::ranges::stable_sort(events, {}, &BinaryContentEvent::deltaTimeFromStart);
  for (BinaryContentEvent* event : events) {
    // At this point totalTime is still the time of the event before. Events at 0, 480, 480 and 720
    // get 0, 480, 0 and 240. The write goes through the pointer, so the original changes as well,
    // while its deltaTime stays.
    event->sampleTime = static_cast<std::uint32_t>(event->deltaTimeFromStart - combined.totalTime);
    combined.totalTime = event->deltaTimeFromStart;
    combined.midiEvents.push_back(*event);
  }
}

// Both kinds must match, so a search for a meta event passes None as the channel kind. The
// pointers lead into this object's tracks; those into the combined track end when it is rebuilt.
std::vector<const BinaryContentEvent*> BinaryContentFile::getAllMidiEventsofType(MidiChannelEvent channelKind,
                                                                                 MidiMetaEvent metaKind,
                                                                                 bool isRequireOriginal) const {
  std::vector<const BinaryContentEvent*> found;
  const bool combined = combinedTrack && !isRequireOriginal;
  for (const BinaryContentTrack& track : combined ? std::span(&*combinedTrack, 1) : std::span(tracks)) {
    for (const BinaryContentEvent& event : track.midiEvents) {
      if (event.midiChannelEvent == channelKind && event.midiMetaEvent == metaKind) found.push_back(&event);
    }
  }
  return found;
}

std::vector<const BinaryContentEvent*> BinaryContentFile::getAllMidiEventsofType(std::uint8_t channel,
                                                                                 MidiChannelEvent channelKind,
                                                                                 MidiMetaEvent metaKind,
                                                                                 bool isRequireOriginal) const {
  auto found = getAllMidiEventsofType(channelKind, metaKind, isRequireOriginal);
  // Meta and system-exclusive events keep channel 0, so a search on channel 0 does not exclude
  // them.
  std::erase_if(found, [channel](const BinaryContentEvent* event) { return event->channel != channel; });
  return found;
}

// Checks the first four bytes alone. A file that cannot be opened or is too short leaves zeros in
// the tag, and the answer is false.
bool BinaryContentFile::isValidMidiFile(const std::filesystem::path& file) {
  std::string tag(4, '\0');
  std::ifstream(file, std::ios::binary).read(tag.data(), 4);
  return tag == "MThd";
}

std::uint32_t BinaryContentFile::ReadDeltaTime(ByteView data, std::size_t currentIndex, int& numOfBytes) {
  Cursor in(data);
  in.Take(currentIndex);
  const std::uint32_t value = in.VariableLength();
  // What was there from the index on, less what is left: with 10 bytes, index 4 and 4 left, the
  // quantity took 2.
  numOfBytes = static_cast<int>(data.size() - currentIndex - in.Left());
  return value;
}

std::uint32_t BinaryContentFile::GetTime(std::uint32_t data, int& numOfBytes) {
  std::array<std::uint8_t, 4> bytes;
  // The lowest byte comes first, so 0x4881 is unpacked as 81 48 and gives 200 with a length of 2.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(data >> (8 * i));
  int length = 0;
  const std::uint32_t value = ReadDeltaTime(bytes, 0, length);
  numOfBytes += length;
  return value;
}

}  // namespace tessaly::songs
