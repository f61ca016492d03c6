// A sound in memory. Clips are decoded on a worker: one can be handed to a source at once, and plays when it is ready.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/pcm.h"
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
  bool IsReady() const { return !samples.samples.empty(); }
  bool HasFailed() const { return done && !IsReady(); }

  /// Seconds; 0 until the clip is ready.
  float Length() const { return static_cast<float>(samples.Seconds()); }
  const Pcm& Samples() const { return samples; }

 private:
  static std::shared_ptr<AudioClip> Decode(std::string name, std::function<Pcm()> decode);

  std::string name;
  Pcm samples;
  bool done = false;
};

}  // namespace tessaly
