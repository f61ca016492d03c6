// The binding of the native MP3 player. It keeps the player's settings and last position, so that reads are cheap, and
// keeps what it passes within range. Times are seconds of the track.
#pragma once

#include <optional>
#include <string>

#include "core/base/singleton.h"
#include "platform/audio/mp3_player.h"

namespace tessaly::songs {

class SP : public core::Singleton<SP> {
 public:
  struct BeatInfo {
    int bpm = 0;
    float duration = 0;
    float firstBeat = 0;
  };

  /// The player's own operations, which go past what is kept here.
  static Mp3Player& Native() { return Engine::Use<Mp3Player>(); }

  /// With `verbose` the player writes to the game's log.
  void Init(bool verbose);
  bool IsInitialised() const { return initialised; }
  /// Takes the output rate and block of the device's sound output, which the player then follows.
  void ReadSampleRateBufferSize();

  /// Asked of the player at every call.
  static bool IsPlaying() { return Native().IsPlaying(); }
  static bool IsOpeningAudio() { return Native().IsOpeningFile(); }
  static bool IsAudioError() { return Native().IsOpenFileError(); }
  static bool IsReadyToPlay() { return Native().IsFileOpenOK(); }

  /// Gives the flag back; the message is only for the reader of the call.
  static bool Check(bool flag, std::string_view /*message*/) { return flag; }
  /// The player's own log lines, at information level.
  static void SPLog(const char* text);
  static void AttachNativeCallback() { Native().SetLogFunc(&SP::SPLog); }

  /// The output passed to the player at start, in hertz and frames. These stand until the device's are read.
  int sampleRate = 44100;
  int bufferSize = 512;

  /// Does nothing for a missing file and for the one that is open. The file is ready some frames later.
  void OpenAudio(const std::string& path, std::optional<float> withSpeed = {}, std::optional<bool> keepPitch = {});
  void CloseAudio();

  float Duration();
  float Volume() const { return volume; }
  /// 0 to 1.
  void SetVolume(float value);
  float PlayingSpeed() const { return speed; }
  /// 1 to 4.
  void SetPlayingSpeed(float value);
  bool PreservePitch() const { return preservePitch; }
  void SetPreservePitch(bool value);

  /// Asks the player at most ten times a second, so it moves in steps.
  float PlayingPosition();
  /// The same with the steps filled in from the clock.
  float SmoothPlayingPosition();
  void SetPlayingPosition(float seconds);

  static void OnApplicationPause(bool paused) { paused ? Native().OnBackground() : Native().OnForeground(); }
  static std::optional<BeatInfo> GetBeatInfo(const std::string& path);

 private:
  void ForgetTrack();

  bool initialised = false;
  std::string mp3Path;
  float duration = 0;  ///< 0 until known.
  float volume = 1;
  float speed = 1;
  bool preservePitch = false;
  float playingPosition = 0;
  double positionTime = 0;  ///< The real time at which the position was read or set.
};

}  // namespace tessaly::songs
