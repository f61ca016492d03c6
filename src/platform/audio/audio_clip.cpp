/*
 * Makes clips from resources, files, bytes or ready samples, and opens readers on them. Load goes
 * through FromFile; FromFile and FromBytes pass a decoding function to Decode, which returns an
 * unfinished clip at once. A worker decodes, and a callback then fills the clip in and marks it
 * done. Read serves either the whole samples or the encoded sound.
 */
#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/data/assets.h"
#include "platform/host/background.h"
#include "platform/storage/files.h"

namespace tessaly {
namespace {

// The references are weak, so a clip is freed with its last user, and the next Load of that name
// decodes it again.
struct LoadedClips : System {
  std::map<std::string, std::weak_ptr<AudioClip>> byResource;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resource) {
  std::weak_ptr<AudioClip>& loaded = Engine::Use<LoadedClips>().byResource[std::string(resource)];
  if (auto clip = loaded.lock()) return clip;
  const auto file = Resources::Find(resource);
  if (!file) throw Error("There is no sound \"{}\"", resource);
  const auto clip = FromFile(*file);
  loaded = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  return Decode(file.stem(), [file] {
    std::optional<Bytes> bytes = ReadFile(file);
    // Thrown inside the worker's function, so Decode turns it into a warning and a failed clip,
    // not an exception for the caller.
    if (!bytes) throw std::runtime_error("no such file");
    return DecodeOrKeep(std::move(*bytes));
  });
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(Bytes file, std::string name) {
  return Decode(std::move(name), [file = std::move(file)]() mutable { return DecodeOrKeep(std::move(file)); });
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(Pcm samples, std::string name) {
  const auto clip = std::make_shared<AudioClip>(std::move(name));
  clip->samples = std::move(samples);
  clip->done = true;
  return clip;
}

void AudioClip::Read(std::optional<PcmReader>& reader, std::int64_t firstFrame, Playback playback) {
  if (encoded) {
    // A short sound seldom starts past its head, so it is only opened for that once it does.
    if (!seeker && firstFrame >= encoded->head.Frames() && firstFrame < encoded->frames) {
      // With a head of 1000 frames, a start at 999 opens nothing and one at 1000 does. The decoder
      // is then kept for later readers.
      seeker = std::make_unique<PcmDecoder>(encoded->file);
    }
    reader.emplace(encoded, seeker.get(), firstFrame, playback);
  } else {
    reader.emplace(samples, firstFrame, playback);
  }
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::function<DecodedSound()> decode) {
  const auto clip = std::make_shared<AudioClip>(name);
  const auto work = [name = std::move(name), decode = std::move(decode)]() mutable {
    try {
      return decode();
    } catch (const std::exception& error) {
      Log::Warning("Cannot decode the sound \"{}\": {}", name, error.what());
      // A clip that is done but has no frames is what HasFailed reports.
      return DecodedSound{};
    }
  };
  // The callback holds the clip, which therefore lives until its decoding is over even if nobody
  // else keeps it.
  Background::Compute(std::move(work), Unowned([clip](DecodedSound sound) {
                        clip->samples = std::move(sound.whole);
                        clip->encoded = std::move(sound.encoded);
                        clip->seeker = std::move(sound.seeker);
                        clip->done = true;
                      }));
  return clip;
}

}  // namespace tessaly
