/*
 * Plays short sounds by number, each start on a stream with a voice of its own. Loading files a
 * clip under a new number, and Play turns that into a stream number, by which SetVolume and Stop
 * find it; a number no longer in the list is ignored. Finished streams are cleared out only at the
 * next Play.
 */
#include "platform/audio/sound_pool.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/assets.h"

namespace tessaly {

int SoundPool::LoadResource(std::string_view name) { return LoadFile(Resources::Find(name).value_or("")); }

int SoundPool::LoadFile(const std::filesystem::path& file) {
  if (std::error_code ignored; !is_regular_file(file, ignored)) return kNone;
  Engine::Use<Audio>();  // So that the device is open before the first sound.
  sounds[++lastSound] = AudioClip::FromFile(file);
  return lastSound;
}

int SoundPool::Play(int sound, const Options& options) {
  const auto clip = sounds.find(sound);
  if (clip == sounds.end() || clip->second->HasFailed()) return kNone;
  // Paused streams stay, so that ResumeAll can take them up again.
  streams.remove_if([](const Stream& stream) { return !stream.voice.IsPlaying() && !stream.voice.IsPaused(); });
  if (std::ssize(streams) >= maxStreams) {
    // Among equals the first, and so oldest, is found. With priorities 1, 1 and 2 in a full pool,
    // a new 1 replaces the first, while a 0 is turned away.
    const auto weakest = std::ranges::min_element(streams, {}, [](const Stream& s) { return s.options.priority; });
    if (weakest == streams.end() || weakest->options.priority > options.priority) return kNone;
    streams.erase(weakest);
  }

  Stream& stream = streams.emplace_back();
  stream.id = ++lastStream;
  stream.options = options;
  // Needs stream.options in place, as it passes the repeats on to the voice.
  stream.SetVolume(options.left, options.right);
  stream.voice.SetClip(clip->second);
  stream.voice.SetPitch(currentRate = std::clamp(options.rate, 1 / kMaxRate, kMaxRate));
  stream.voice.Play();
  return stream.id;
}

void SoundPool::SetVolume(int stream, float left, float right) {
  if (const auto found = std::ranges::find(streams, stream, &Stream::id); found != streams.end()) {
    found->SetVolume(left, right);
  }
}

void SoundPool::Stop(int stream) {
  streams.remove_if([stream](const Stream& other) { return other.id == stream; });
}

void SoundPool::PauseAll() {
  for (Stream& stream : streams) stream.voice.Pause();
}

void SoundPool::ResumeAll() {
  for (Stream& stream : streams) stream.voice.UnPause();
}

void SoundPool::Stream::SetVolume(float left, float right) {
  // A right of -1 means the same as left.
  right = std::max(right == -1 ? left : right, 0.0f);
  left = std::max(left, 0.0f);
  // The louder side is the gain, so that a fade of both sides leaves the queued samples alone.
  const float gain = std::max(left, right);
  voice.SetGain(gain);
  // Left 0.5 and right 0.25 give gain 0.5 and sides 1 and 0.5. At gain 0 the sides stay 1, which
  // avoids dividing by zero.
  voice.SetPlayback(
      {.repeats = options.repeats, .left = gain > 0 ? left / gain : 1, .right = gain > 0 ? right / gain : 1});
}

}  // namespace tessaly
