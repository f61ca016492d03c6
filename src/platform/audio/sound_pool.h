// Stands in for a phone's players of short samples: sounds loaded under numbers, played on a limited set of streams.
#pragma once

#include <filesystem>
#include <list>
#include <map>

#include "platform/audio/voice.h"

namespace tessaly {

/// Ids of sounds and of streams start at 1. Operations on an unknown id do nothing.
class SoundPool {
 public:
  static constexpr int kNone = -1;
  static constexpr float kMaxRate = 2;

  struct Options {
    float left = 1;
    float right = -1;  ///< -1: as the left.
    int priority = 1;
    int repeats = 0;  ///< -1: for ever.
    float rate = 1;   ///< Speed and pitch, from 1 / kMaxRate to kMaxRate.
  };

  explicit SoundPool(int maxStreams) : maxStreams(maxStreams) {}

  /// A sound's id, or kNone when there is no such file.
  int LoadResource(std::string_view name);
  int LoadFile(const std::filesystem::path& file);
  /// Streams that are playing it go on to their end.
  void Unload(int sound) { sounds.erase(sound); }

  /// A stream's id, or kNone. A full pool drops its oldest stream of the lowest priority, unless that outranks this
  /// one.
  int Play(int sound, const Options& options);
  void SetVolume(int stream, float left, float right = -1);
  void Stop(int stream);
  void StopAll() { streams.clear(); }
  void PauseAll();
  void ResumeAll();

  /// The rate of the latest stream.
  float CurrentRate() const { return currentRate; }

 private:
  struct Stream {
    void SetVolume(float left, float right);

    int id = 0;
    Options options;
    Voice voice;
  };

  int maxStreams;
  std::map<int, std::shared_ptr<AudioClip>> sounds;
  std::list<Stream> streams;  ///< Oldest first.
  int lastSound = 0;
  int lastStream = 0;
  float currentRate = 1;
};

}  // namespace tessaly
