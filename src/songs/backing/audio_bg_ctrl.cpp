#include "songs/backing/audio_bg_ctrl.h"

#include <algorithm>

#include "platform/animation/tween.h"
#include "platform/base/text.h"
#include "songs/backing/audio_native_player.h"
#include "state/game_manager.h"

namespace tessaly::songs {
namespace {

/// A continue this close to the start, in seconds, goes on from where the track was paused.
constexpr float kShortestSeek = 0.25f;
/// The volume at which a fade stops the native player.
constexpr float kInaudible = 0.025f;

}  // namespace

REGISTER_CLASS(AudioBGCtrl);

void AudioBGCtrl::OnEnabled() {
  abtestSuper = state::Configs().EnableABSuper;
  if (abtestSuper) {
    nativePlayer = AudioNativePlayer::Instance();
    nativePlayer->InitSdk();
  } else {
    au = GetNode().GetOrAdd<AudioSource>();
    au->playOnAwake = false;
  }
}

void AudioBGCtrl::OnDisabled() {
  // Past the facade, which may have gone with the scene already.
  if (abtestSuper) SP::Instance()->CloseAudio();
}

void AudioBGCtrl::SetAudioClip(const std::string& path, std::shared_ptr<AudioClip> clip, float start, float volume,
                               bool changePitch) {
  // Kept against a plainly wrong result: a fade left from the last run would silence and stop the replay's track.
  Tween::KillAll(this);
  if (abtestSuper) {
    nativePlayer->SetChangePitch(changePitch);
    nativePlayer->SetSpeed(1);
    nativePlayer->LoadMusicPlayer(path, volume);
  } else {
    au->SetVolume(volume);
    // Kept against a plainly wrong result: a replay would start at the pitch where the last run's loops left it.
    au->SetPitch(1);
    au->SetClip(clip ? std::move(clip) : AudioClip::FromFile(path));
  }
  isChangePitch = changePitch;
  startTime = start;
  hasBackgroundMusic = true;
}

bool AudioBGCtrl::HasTrack() const { return hasBackgroundMusic && (abtestSuper || !au->Clip()->HasFailed()); }

int AudioBGCtrl::PlayAtTime(float seconds) {
  if (!HasTrack()) return kNoTrack;
  if (abtestSuper) {
    nativePlayer->PlayMusic(seconds);
    return kOnNativePlayer;
  }
  au->SetPosition(seconds);
  au->Play();
  return kOnAudioSource;
}

void AudioBGCtrl::Pause() {
  if (HasTrack()) abtestSuper ? nativePlayer->PauseMusic() : au->Pause();
}

void AudioBGCtrl::UnPause() {
  if (HasTrack()) abtestSuper ? nativePlayer->Resume() : au->UnPause();
}

void AudioBGCtrl::Stop() {
  if (std::exchange(hasBackgroundMusic, false)) StopPlayer();
}

void AudioBGCtrl::StopWithFadeVolume(float seconds) {
  if (!std::exchange(hasBackgroundMusic, false)) return;
  Tween::Between(this, CurrentVolume(), 0.0f, seconds, [this](float volume) {
    ApplyVolume(volume);
    if (abtestSuper && volume < kInaudible) StopPlayer();
  }).OnComplete({this, &AudioBGCtrl::StopPlayer});
}

void AudioBGCtrl::ChangeSpeed(float pitch) {
  if (!HasTrack()) return;
  if (abtestSuper) {
    nativePlayer->SetSpeed(pitch);
  } else if (isChangePitch) {
    au->SetPitch(pitch);
  }
}

void AudioBGCtrl::SetVolume(float volume, float seconds) {
  if (seconds <= 0) return ApplyVolume(volume);
  Tween::Between(this, CurrentVolume(), volume, seconds, [this](float step) { ApplyVolume(step); });
}

float AudioBGCtrl::GetCurrentTimePlayed() const {
  return nativePlayer ? nativePlayer->GetCurrentPosMs() : au ? au->Position() : 0;
}

bool AudioBGCtrl::IsPlaying() const {
  return HasTrack() && (abtestSuper ? nativePlayer->IsPlaying() : au->IsPlaying());
}

float AudioBGCtrl::GetAudioLength() const {
  if (nativePlayer) return nativePlayer->GetDurationMs();
  // Kept against a plainly wrong result: a track of no length would make the played share of a run no number.
  return std::max(au && au->Clip() ? au->Clip()->Length() : 0, 0.0001f);
}

void AudioBGCtrl::OnGameContinue(std::optional<float> tileTime) {
  UnPause();
  if (tileTime && *tileTime + startTime > kShortestSeek) PlayAtTime(*tileTime + startTime);
}

void AudioBGCtrl::OnGameSetupSpeed(float speed) {
  startSpeed = speed;
  Log::Error("setup with speed {}", FloatText(speed));
}

float AudioBGCtrl::CurrentVolume() const { return abtestSuper ? nativePlayer->GetMusicVolume() : au->Volume(); }

void AudioBGCtrl::ApplyVolume(float volume) {
  abtestSuper ? nativePlayer->SetMusicVolume(volume) : au->SetVolume(volume);
}

void AudioBGCtrl::StopPlayer() {
  if (nativePlayer) nativePlayer->StopMusic();
  if (au) au->Stop();
}

}  // namespace tessaly::songs
