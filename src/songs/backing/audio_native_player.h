// The backing track on the native MP3 player, as the run and the content service's playback sessions see it.
#pragma once

#include "content_sdk/playback/native_player.h"
#include "songs/backing/sp.h"

namespace tessaly::songs {

/// Positions and durations are in seconds, despite the "Ms" in their names.
class AudioNativePlayer : public core::SingletonMono<AudioNativePlayer>, public content_sdk::INativePlayer {
 public:
  /// Only the first call of a run does anything.
  void InitSdk();
  void StopSdk() { SP::Instance()->CloseAudio(); }

  void LoadMusicPlayer(const std::string& path, float volume);
  /// Does nothing, now or later, when the file is not ready.
  void PlayMusic(float position);
  void StopMusic();
  void PauseMusic();
  void Resume();
  void CallEndInterruption() { SP::Native().CallEndInterruption(); }
  void StartAudioOutput() { SP::Native().StartAudioOutput(); }
  void StopAudioOutput() { SP::Native().StopAudioOutput(); }

  float GetMusicVolume() const { return SP::Instance()->Volume(); }
  void SetMusicVolume(float volume) { SP::Instance()->SetVolume(volume); }
  float GetSpeed() const { return SP::Instance()->PlayingSpeed(); }
  void SetSpeed(float speed) { SP::Instance()->SetPlayingSpeed(speed); }
  void SetChangePitch(bool change) { SP::Instance()->SetPreservePitch(!change); }
  void SetPositionMs(float seconds) { SP::Instance()->SetPlayingPosition(seconds); }
  float GetCurrentPosMs() const { return SP::Instance()->PlayingPosition(); }
  float GetDurationMs() const { return SP::Instance()->Duration(); }

  float ClipLength() const override { return GetDurationMs(); }
  bool IsPlaying() const override { return SP::Native().IsPlaying(); }
  float Position() const override { return GetCurrentPosMs(); }

 private:
  bool isSongEnd = false;  ///< Just loaded, stopped, or could not be started.
};

}  // namespace tessaly::songs
