/*
 * Passes settings and seeks to the one native MP3 player and keeps a copy of what it passed. The
 * volume and speed setters clamp first and call the player only when the kept value changes.
 * Opening or closing a file clears the kept path, duration and position, while volume, speed and
 * pitch mode outlive the track.
 */
#include "songs/backing/sp.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace tessaly::songs {
namespace {

constexpr double kPositionInterval = 0.1;

/// Stores the value and says so, unless it is within a thousandth of the one kept.
bool Change(float& kept, float value) {
  // The comparison is negated so that a NaN counts as no change. From 1, a value of 1.0005 is
  // dropped and 1.01 is kept.
  if (!(std::abs(value - kept) >= 0.001f)) return false;
  kept = value;
  return true;
}

}  // namespace

void SP::Init(bool verbose) {
  if (verbose) {
    AttachNativeCallback();
    Native().VerboseLog();
  }
  // Has to come before `Init2`, which would otherwise be given the header's defaults.
  ReadSampleRateBufferSize();
  Native().Init2(sampleRate, bufferSize);
  initialised = true;
}

// The device's sound output is the mixer, which always runs at this rate and block.
void SP::ReadSampleRateBufferSize() {
  sampleRate = kMixRate;
  bufferSize = kMixBlockFrames;
}

void SP::SPLog(const char* text) { Log::Info("{}", text); }

void SP::OpenAudio(const std::string& path, std::optional<float> withSpeed, std::optional<bool> keepPitch) {
  if (path.empty()) return;
  Log::Info("qqq Trying to open: [{}]\n[{}]", path, mp3Path);
  if (path == mp3Path) return Log::Info("Same path!");
  Log::Info("qqq Opening: {}", path);
  if (!FileExists(path)) return;

  ForgetTrack();
  mp3Path = path;
  Log::Info("qqq after open mp3: [{}]", path);
  Native().SetPreservePitch(preservePitch = keepPitch.value_or(preservePitch));
  Native().SetPlayingSpeed(speed = withSpeed.value_or(speed));
  Native().OpenFile(path);
}

void SP::CloseAudio() {
  if (mp3Path.empty()) return;
  ForgetTrack();
  Native().CloseFile();
}

void SP::ForgetTrack() {
  mp3Path.clear();
  duration = playingPosition = 0;
  // With the time at 0, the next read asks the player, once the clock is past the interval,
  // instead of repeating the cleared position.
  positionTime = 0;
}

float SP::Duration() {
  // An unknown duration is not kept: while it is 0, each call asks again, since the file becomes
  // ready only some frames after opening.
  if (duration <= 0) duration = Native().GetDuration();
  return duration;
}

void SP::SetVolume(float value) {
  if (Change(volume, std::clamp(value, 0.0f, 1.0f))) Native().SetVolume(volume);
}

void SP::SetPlayingSpeed(float value) {
  if (Change(speed, std::clamp(value, 1.0f, 4.0f))) Native().SetPlayingSpeed(speed);
}

void SP::SetPreservePitch(bool value) {
  if (std::exchange(preservePitch, value) != value) Native().SetPreservePitch(value);
}

float SP::PlayingPosition() {
  if (const double now = Time::Real(); now - positionTime >= kPositionInterval) {
    positionTime = now;
    playingPosition = Native().GetPlayingPosition();
  }
  return playingPosition;
}

float SP::SmoothPlayingPosition() {
  const float position = PlayingPosition();
  // Uses `positionTime` after the read above may have renewed it. A position of 20 read 0.05 s ago
  // at speed 2 gives 20.1.
  return position + static_cast<float>(Time::Real() - positionTime) * speed;
}

void SP::SetPlayingPosition(float seconds) {
  playingPosition = std::clamp(seconds, 0.0f, Duration());
  // Reads within the next 0.1 s then return the target without asking the player.
  positionTime = Time::Real();
  Native().Seek(playingPosition);
}

std::optional<SP::BeatInfo> SP::GetBeatInfo(const std::string& path) {
  const std::string answer = Mp3Player::DetectBeat(path);
  if (answer.empty() || answer.starts_with("error|")) return std::nullopt;
  // An answer without the two numbers is an error of the player's, which throws here.
  const std::vector<std::string> fields = Split(answer, '|');
  // "a|b|180|c|120" gives 120 bpm and a duration of 180; `firstBeat` stays 0.
  return BeatInfo{ParseInt(fields.at(4)).value(), static_cast<float>(ParseInt(fields.at(2)).value())};
}

}  // namespace tessaly::songs
