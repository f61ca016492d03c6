// Reads content files: enciphered MIDI that carries five difficulties at once, each in its own band of keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/enum.h"

namespace tessaly::songs::content_reader {

NAMED_ENUM(Difficulty, SuperEasy, Easy, Normal, Advanced, SuperHard, NUM_TYPE);
NAMED_ENUM(NoteDataType, Single, Multi, Slash, Shake);

struct NoteData {
  float timeAppear = 0;  ///< Seconds.
  int nodeID = 0;        ///< The MIDI key.
  float duration = 0;    ///< Seconds; 0 for a short note.
  int stringIndex = 0;   ///< The pitch class.
  int noteOrder = 0;
  NoteDataType type = NoteDataType::Single;
  bool isSlash = false;
  bool isShake = false;
  int numberNoteID = 0;
};

// Each is optional, and is called before the call that takes it returns.
using ProgressHandler = std::function<void(float, const std::vector<NoteData>&)>;
using NotesHandler = std::function<void(const std::vector<NoteData>&)>;
using ErrorHandler = std::function<void(const std::string&)>;

class INoteGenerator {
 public:
  virtual ~INoteGenerator() = default;

  /// An empty source goes to `onError`; one that cannot be read throws.
  virtual void GenerateNotes(ByteView source, Difficulty difficulty, const ProgressHandler& onProgress,
                             const NotesHandler& onComplete, const ErrorHandler& onError) = 0;
};

class ContentNoteGenerator : public INoteGenerator {
 public:
  /// The notes come in the order of their ends.
  void GenerateNotes(ByteView source, Difficulty difficulty, const ProgressHandler& onProgress,
                     const NotesHandler& onComplete, const ErrorHandler& onError) override;

  /// Keys outside every band count as Easy.
  static Difficulty GetSuitableDifficulty(std::uint8_t note);

  /// The band of each difficulty, both ends included.
  static constexpr std::uint8_t lowestNotes[] = {60, 72, 84, 96, 120};
  static constexpr std::uint8_t highestNotes[] = {64, 76, 88, 102, 124};
  static constexpr int MicrosecondsPerSecond = 1'000'000;
};

namespace GlobalKey {
/// The setting "contentPassphrase". Never log it.
std::string GetMidiKey();
}  // namespace GlobalKey

namespace CryptoHelper {
Bytes DeCryptContentFile(ByteView enciphered);
/// The song files' cipher, under a password of 32 bytes. Throws for bytes that do not decipher.
Bytes AES_Decrypt(ByteView bytesToBeDecrypted, ByteView passwordBytes);
}  // namespace CryptoHelper

namespace NoteGeneration {
/// Deciphers and generates. Throws for data that does not decipher.
void LoadFileContent(ByteView data, Difficulty difficulty, const NotesHandler& callbackNoteData,
                     const ErrorHandler& errorLog);
}  // namespace NoteGeneration

}  // namespace tessaly::songs::content_reader
