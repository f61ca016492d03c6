// The backing track of a run. Its position is the clock that the whole run follows.
#pragma once

#include <optional>

#include "platform/audio/audio_source.h"

namespace tessaly::songs {

class AudioNativePlayer;

/// Plays on its node's audio source, or on the native MP3 player when the configuration's `EnableABSuper` is on at the
/// time it is enabled. Without a track, everything but loading and reading the clock does nothing.
class AudioBGCtrl : public Component {
 public:
  /// What `PlayAtTime` answers.
  static constexpr int kNoTrack = -1, kOnAudioSource = 0, kOnNativePlayer = 1;

  /// Without a clip the file at `path` is loaded; one that is missing or is no sound means no track. Every pass starts
  /// `startTime` seconds into it.
  void SetAudioClip(const std::string& path, std::shared_ptr<AudioClip> clip, float startTime, float volume,
                    bool changePitch);

  int PlayAtTime(float seconds);
  void Pause();
  void UnPause();
  void Stop();
  /// The track counts as gone at once, so nothing disturbs the fade.
  void StopWithFadeVolume(float seconds);
  /// An audio source can change speed only with its pitch, so for a song that forbids that it does not.
  void ChangeSpeed(float pitch);
  void SetVolume(float volume, float seconds = 0);

  /// Seconds of the track. On the native player it moves in steps of 0.1 s.
  float GetCurrentTimePlayed() const;
  /// Not while it is paused or missing, nor after its end: the clock then says nothing about the song.
  bool IsPlaying() const;
  /// Never 0 on an audio source, so that it can be divided by.
  float GetAudioLength() const;

  // The run calls these three.
  /// The first tile of each pass.
  void OnFirstNoteTapped() { playAudioResult = PlayAtTime(startTime); }
  void OnGameLose() { Pause(); }
  /// `tileTime` is the start of the tile that the run goes on from, mapped to the track's time by the speed table.
  void OnGameContinue(std::optional<float> tileTime);
  /// Nothing calls these two: a speed given at set-up is only kept, and logged as an error, since the track never
  /// follows one; a change of speed does nothing.
  void OnGameSetupSpeed(float speed);
  void OnGameSpeedChange(float) {}

  /// The answer of the start at the last first tile.
  int PlayAudioResult() const { return playAudioResult; }
  /// Only the one in use is there.
  Ref<AudioSource> GetAudio() const { return au; }
  Ref<AudioNativePlayer> GetAudioNativePlayer() const { return nativePlayer; }

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  bool HasTrack() const;
  float CurrentVolume() const;
  void ApplyVolume(float volume);
  void StopPlayer();

  Ref<AudioSource> au;
  Ref<AudioNativePlayer> nativePlayer;
  bool abtestSuper = false;
  bool hasBackgroundMusic = false;
  bool isChangePitch = false;
  float startSpeed = 0;
  float startTime = 0;
  int playAudioResult = kNoTrack;
};

}  // namespace tessaly::songs
