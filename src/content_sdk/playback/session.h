// One hearing of a content file, reported to analytics step by step.
#pragma once

#include <string>

#include "content_sdk/analytics/log_service.h"
#include "content_sdk/playback/native_player.h"
#include "platform/base/object.h"

namespace tessaly {
class AudioSource;
}

namespace tessaly::content_sdk {

/// The steps keep no state: each sends its event whenever it is called. A player that is destroyed reads as stopped.
class Session {
 public:
  /// `startTime` is in seconds.
  Session(std::string lumoId, std::string contentUrl, std::string songName, Ref<tessaly::AudioSource> source,
          float startTime);
  Session(std::string lumoId, std::string contentUrl, std::string songName, INativePlayer& player, float startTime);

  /// These two also make the threshold's event afresh, since it is sent during the song.
  void StartSession(const std::string& startType);
  void ResumeSession(const std::string& reason);
  void EndSession(const std::string& reason) const;
  void PauseSession(const std::string& reason) const;
  void Thredshold_Hit(int milliseconds);

  /// Gives the highest position seen so far, in seconds; a seek backwards does not lower it.
  float UpdatePlaybackPosition();
  bool IsPlaying() const;

  const std::string& Guid() const { return guid; }
  const std::string& LumoId() const { return lumoId; }
  const std::string& ContentUrl() const { return contentUrl; }
  const std::string& SongName() const { return songName; }
  int PlaybackOffset() const { return startOffset; }                     ///< Milliseconds.
  int PlaybackPosition() const { return int(playbackPosition * 1000); }  ///< Milliseconds.
  float AudioLength() const { return length; }                           ///< Seconds.
  const Ref<tessaly::AudioSource>& AudioSource() const { return audioSource; }
  /// Null when there is none, or no longer.
  INativePlayer* NativePlayer() const { return dynamic_cast<INativePlayer*>(nativePlayer.Get()); }

  /// Of the next listening threshold to report.
  int ThresholdIndex = 0;

 private:
  Session(std::string lumoId, std::string contentUrl, std::string songName, float startTime);
  void PrepareThresholdHit();

  std::string guid;
  std::string lumoId;
  std::string contentUrl;
  std::string songName;
  int startOffset;
  Ref<tessaly::AudioSource> audioSource;
  Ref<Object> nativePlayer;
  float length = 0;
  float playbackPosition = 0;
  PreparedLog thresholdHit;
};

}  // namespace tessaly::content_sdk
