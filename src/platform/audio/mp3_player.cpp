/*
 * Plays one file at a time on a single voice. OpenFile drops the previous file and has the next
 * one decoded in the background, so callers ask the state methods until it is open or has failed;
 * only an open file can be started by SetPlayPause. DetectBeat works apart from the player's
 * state.
 */
#include "platform/audio/mp3_player.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"

namespace tessaly {

void Mp3Player::Init2(int sampleRate, int bufferSize) {
  Engine::Use<Audio>();
  Trace(fmt::format("MP3 player: output of {} Hz in blocks of {}", sampleRate, bufferSize));
  StartAudioOutput();
}

void Mp3Player::OpenFile(const std::string& path) {
  CloseFile();
  Trace("MP3 player: opening " + path);
  voice.SetClip(AudioClip::FromFile(path));
}

void Mp3Player::CloseFile() {
  voice.SetClip(nullptr);
  voice.Stop();
  // Clearing hasPlayed keeps Resume from starting a newly opened file that has not been played
  // yet.
  wantsToPlay = hasPlayed = false;
}

bool Mp3Player::IsOpeningFile() const { return voice.Clip() && !voice.Clip()->IsDone(); }
bool Mp3Player::IsFileOpenOK() const { return voice.Clip() && voice.Clip()->IsReady(); }
bool Mp3Player::IsOpenFileError() const { return voice.Clip() && voice.Clip()->HasFailed(); }
float Mp3Player::GetDuration() const { return voice.Clip() ? voice.Clip()->Length() : 0; }

void Mp3Player::Resume() {
  if (hasPlayed && !wantsToPlay) Play();
}

void Mp3Player::SetPlayPause(bool play) {
  // A request to play before the file is ready is dropped, not remembered. During a hold
  // wantsToPlay stays true while the voice is paused.
  wantsToPlay = play && IsFileOpenOK();
  hasPlayed |= wantsToPlay;
  if (!wantsToPlay || IsHeld()) {
    voice.Pause();
  } else if (!voice.IsPlaying()) {
    voice.Play();
  }
}

void Mp3Player::Hold(bool& reason, bool on) {
  const bool playing = IsPlaying();
  reason = on;
  if (playing) Play();
}

void Mp3Player::SetRate(float newSpeed, bool preserve) {
  // Clamping would let NaN through, so it is replaced first. A speed of 9 becomes 4.
  speed = std::isnan(newSpeed) ? 1 : std::clamp(newSpeed, 0.25f, 4.0f);
  preservePitch = preserve;
  // Speed 2 gives pitch 1 and tempo 2 when the pitch is preserved, else pitch 2 and tempo 1.
  voice.SetPitch(preserve ? 1 : speed);
  voice.SetPlayback({.tempo = preserve ? speed : 1});
}

void Mp3Player::Trace(const std::string& line) const {
  if (verbose && log) log(line.c_str());
}

std::string Mp3Player::DetectBeat(const std::string& path) {
  try {
    // Decodes within the call, not on a worker. In the result 180.7 seconds are cut to 180, while
    // a tempo of 119.6 is rounded to 120.
    const Pcm pcm = DecodePcm(std::filesystem::path(path));
    return fmt::format("ok|{}|{}|{}|{}", pcm.rate, static_cast<int>(pcm.Seconds()), pcm.channels,
                       std::lround(DetectTempo(pcm)));
  } catch (const std::exception& error) {
    return fmt::format("error|{}", error.what());
  }
}

}  // namespace tessaly
