/*
 * Plays the track on the shared native player through `SP`; `isSongEnd` stays true from a load or
 * stop until a start succeeds, and meanwhile pausing and resuming do nothing.
 */
#include "songs/backing/audio_native_player.h"

namespace tessaly::songs {

REGISTER_CLASS(AudioNativePlayer);

void AudioNativePlayer::InitSdk() {
  if (!SP::Instance()->IsInitialised()) SP::Instance()->Init(Log::IsEnabled());
}

void AudioNativePlayer::LoadMusicPlayer(const std::string& path, float volume) {
  SetMusicVolume(volume);
  SP::Instance()->OpenAudio(path, 1);
  isSongEnd = true;
}

void AudioNativePlayer::PlayMusic(float position) {
  isSongEnd = !SP::IsReadyToPlay();
  if (isSongEnd) return;
  SetPositionMs(position);
  SP::Native().Play();
}

void AudioNativePlayer::StopMusic() {
  SP::Native().Pause();
  // Also resets the position kept in `SP`, so the clock reads 0 at once.
  SetPositionMs(0);
  isSongEnd = true;
}

void AudioNativePlayer::PauseMusic() {
  if (!isSongEnd) SP::Native().Pause();
}

void AudioNativePlayer::Resume() {
  if (!isSongEnd) SP::Native().Resume();
}

}  // namespace tessaly::songs
