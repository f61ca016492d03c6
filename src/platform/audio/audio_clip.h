// A sound in memory. Clips are decoded on a worker: one can be handed to a source at once, and plays when it is ready.
// A long one stays in memory as its file, and is decoded a piece at a time while it plays.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/pcm.h"
#include "platform/audio/pcm_reader.h"
#include "platform/base/bytes.h"

namespace tessaly {

/// Main thread only. A routine waits for the decoding with `co_await *clip`.
class AudioClip {
 public:
  /// A built-in resource such as "Sounds/clickBtn.ogg", which is also how a template names a clip. Its users share one
  /// copy. Throws when there is no such resource.
  static std::shared_ptr<AudioClip> Load(std::string_view resource);
  /// OGG, MP3 or WAV. A missing or undecodable file gives a clip that fails in a later frame, with a warning.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> FromBytes(Bytes file, std::string name);
  /// Ready at once.
  static std::shared_ptr<AudioClip> FromSamples(Pcm samples, std::string name);

  explicit AudioClip(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  bool IsDone() const { return done; }
  bool IsReady() const { return Frames() > 0; }
  bool HasFailed() const { return done && !IsReady(); }
  /// Whether it is decoded as it plays.
  bool IsStreamed() const { return encoded != nullptr; }

  /// Frames per second; 0 until the clip is ready, as are the two lengths.
  int Rate() const { return encoded ? encoded->rate : samples.rate; }
  std::int64_t Frames() const { return encoded ? encoded->frames : samples.Frames(); }
  double Seconds() const { return Rate() == 0 ? 0 : static_cast<double>(Frames()) / Rate(); }
  float Length() const { return static_cast<float>(Seconds()); }

  /// Puts a reader of the clip's samples from `firstFrame` on into `reader`. Only for a clip that is ready, and it must
  /// outlive the reader. A decoded clip's reader allocates nothing.
  void Read(std::optional<PcmReader>& reader, std::int64_t firstFrame, Playback playback);

 private:
  static std::shared_ptr<AudioClip> Decode(std::string name, std::function<DecodedSound()> decode);

  std::string name;
  Pcm samples;
  std::shared_ptr<const EncodedSound> encoded;
  std::unique_ptr<PcmDecoder> seeker;  ///< Of `encoded`, for a reader's first frames.
  bool done = false;
};

}  // namespace tessaly
