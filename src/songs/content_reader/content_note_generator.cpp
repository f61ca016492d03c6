/*
 * Deciphers a content file and picks out the notes of one difficulty. LoadFileContent derives the
 * cipher key from the passphrase setting and hands the plain MIDI to GenerateNotes, which pairs
 * note starts with ends, keeps the keys of the wanted band and converts ticks to seconds.
 */
#include "songs/content_reader/content_note_generator.h"

#include "core/keys/crypto_helper.h"
#include "platform/base/log.h"
#include "platform/crypto/hash.h"
#include "platform/data/settings.h"
#include "songs/midi/note_pairing.h"

namespace tessaly::songs::content_reader {
namespace {

/// A note of at most this many ticks has no length, whatever the file's resolution.
constexpr float kShortNoteTicks = 86;

std::vector<NoteData> NotesOf(const BinaryContentTrack& track, Difficulty difficulty, float secondsPerTick) {
  std::vector<NoteData> notes;
  for (const PairedNote& note : PairNotes(track)) {
    if (ContentNoteGenerator::GetSuitableDifficulty(note.key) != difficulty) continue;
    const auto ticks = static_cast<float>(note.ticks);
    // At 480 ticks a quarter and 120 BPM, 87 ticks last about 0.09 seconds and make a Multi note;
    // 86 ticks give 0 and a Single.
    const float duration = ticks > kShortNoteTicks ? secondsPerTick * ticks : 0;
    notes.push_back({.timeAppear = secondsPerTick * static_cast<float>(note.startTick),
                     .nodeID = note.key,
                     .duration = duration,
                     .stringIndex = note.key % 12,
                     .noteOrder = static_cast<int>(notes.size()),
                     .type = duration > 0 ? NoteDataType::Multi : NoteDataType::Single});
  }
  return notes;
}

}  // namespace

void ContentNoteGenerator::GenerateNotes(ByteView source, Difficulty difficulty, const ProgressHandler& onProgress,
                                         const NotesHandler& onComplete, const ErrorHandler& onError) {
  if (source.empty()) {
    Log::Warning("Trying to parse note data from empty MIDI content, stopping progress...");
    if (onError) onError("MIDI file is empty");
    return;
  }
  BinaryContentFile file(source);
  const BinaryContentTrack* track = file.Tracks().size() == 1 ? &file.Tracks().front() : file.CombinedTrack();
  // Without a usable track the handlers still run, with an empty list; onError is kept for an
  // empty source.
  const auto notes = track ? NotesOf(*track, difficulty, SecondsPerTick(file)) : std::vector<NoteData>();
  if (onProgress) onProgress(1, notes);
  if (onComplete) onComplete(notes);
}

Difficulty ContentNoteGenerator::GetSuitableDifficulty(std::uint8_t note) {
  // A band's position is the value of its Difficulty, so both must keep the same order. Key 98
  // gives Advanced; key 70 lies between two bands and gives Easy.
  for (std::size_t band = 0; band < std::size(lowestNotes); ++band) {
    if (lowestNotes[band] <= note && note <= highestNotes[band]) return static_cast<Difficulty>(band);
  }
  return Difficulty::Easy;
}

std::string GlobalKey::GetMidiKey() { return Settings::Text("contentPassphrase"); }

Bytes CryptoHelper::DeCryptContentFile(ByteView enciphered) {
  // SHA-256 gives the 32 bytes that the cipher needs, whatever the passphrase's length.
  return AES_Decrypt(enciphered, Sha256(AsBytes(GlobalKey::GetMidiKey())));
}

Bytes CryptoHelper::AES_Decrypt(ByteView bytesToBeDecrypted, ByteView passwordBytes) {
  return core::CryptoHelper::AES_Decrypt(bytesToBeDecrypted, passwordBytes);
}

void NoteGeneration::LoadFileContent(ByteView data, Difficulty difficulty, const NotesHandler& callbackNoteData,
                                     const ErrorHandler& errorLog) {
  // The deciphered bytes are a temporary that lives until this statement ends, so the generator
  // must not keep its view of them. A failure to decipher throws past errorLog.
  ContentNoteGenerator().GenerateNotes(CryptoHelper::DeCryptContentFile(data), difficulty, {}, callbackNoteData,
                                       errorLog);
}

}  // namespace tessaly::songs::content_reader
