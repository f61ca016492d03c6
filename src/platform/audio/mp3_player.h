// Stands in for a phone's low-latency MP3 player: one track, opened in the background, whose speed can change with or
// without its pitch.
#pragma once

#include <string>

#include "platform/audio/voice.h"
#include "platform/host/engine.h"

namespace tessaly {

/// Reached through `Engine::Use<Mp3Player>()`. Times are seconds of the track.
class Mp3Player : public System {
 public:
  using LogFunction = void (*)(const char* line);

  /// Starts the output. The mixer has one format, so the two figures are only logged.
  void Init2(int sampleRate, int bufferSize);
  void SetLogFunc(LogFunction function) { log = function; }
  void VerboseLog() { verbose = true; }

  /// Poll the three questions for the outcome.
  void OpenFile(const std::string& path);
  void CloseFile();
  bool IsOpeningFile() const;
  bool IsFileOpenOK() const;
  bool IsOpenFileError() const;

  /// Plays on from the position.
  void Play() { SetPlayPause(true); }
  void Pause() { SetPlayPause(false); }
  /// Undoes a pause, and never starts a track that has not played.
  void Resume();
  void TogglePlayPause() { SetPlayPause(!IsPlaying()); }
  void SetPlayPause(bool play);
  bool IsPlaying() const { return voice.IsPlaying() || (wantsToPlay && IsHeld()); }

  void Seek(float seconds) { voice.SetTime(seconds); }
  float GetPlayingPosition() const { return static_cast<float>(voice.Time()); }
  float GetDuration() const;

  void SetVolume(float volume) { voice.SetGain(volume); }
  void SetPlayingSpeed(float value) { SetRate(value, preservePitch); }
  void SetPreservePitch(bool preserve) { SetRate(speed, preserve); }

  // While the output is stopped or the app is in the background, the track waits where it is.
  void StartAudioOutput() { Hold(outputStopped, false); }
  void StopAudioOutput() { Hold(outputStopped, true); }
  void OnBackground() { Hold(inBackground, true); }
  void OnForeground() { Hold(inBackground, false); }
  void CallEndInterruption() { StartAudioOutput(); }

  /// "ok|<sample rate>|<whole seconds>|<channels>|<beats per minute>", or "error|<reason>". Decodes the whole file
  /// inside the call.
  static std::string DetectBeat(const std::string& path);

 private:
  bool IsHeld() const { return outputStopped || inBackground; }
  void Hold(bool& reason, bool on);
  void SetRate(float newSpeed, bool preserve);
  void Trace(const std::string& line) const;

  Voice voice;
  float speed = 1;
  bool preservePitch = false;
  bool wantsToPlay = false;
  bool hasPlayed = false;
  bool outputStopped = true;
  bool inBackground = false;
  bool verbose = false;
  LogFunction log = nullptr;
};

}  // namespace tessaly
