/*
 * Turns sample files into clips and plays them on a small pool of sources. A load reads bytes from
 * the data folder or the sound font's address and files the decoded clip under the caller's index.
 * A note looks up that index, takes a voice and leaves its tile and note numbers there, by which a
 * later fade finds the voice again. Voices replaced while they hold notes move to a second list,
 * which that search also covers.
 */
#include "songs/sound/audio_manager.h"

#include <algorithm>
#include <span>

#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"
#include "songs/loading/content_cache.h"
#include "songs/sound/audio_sles.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"

namespace tessaly::songs {
namespace {

using core::FileUtilities;

constexpr float kStallSeconds = 30;
/// A clip no longer than this, in seconds, has lost its data.
constexpr float kLostClipLength = 0.0005f;
/// Room made beforehand, so that giving a voice its notes allocates nothing during a song.
constexpr std::size_t kNotesPerVoice = 8;

// A missing sample "Piano/60.ogg" is fetched from soundFontURL + "Piano/60.ogg". A failure comes
// back as a Fetched without bytes, so callers test that one field.
Task<Fetched> FetchSample(std::string path, bool isLocal) {
  // The path begins with a name from a downloaded table.
  if (!IsSafeRelativePath(path)) co_return Fetched{std::nullopt, "The path leaves the data folder: " + path};
  const std::string url = isLocal ? CacheUrl(path) : state::Configs().soundFontURL + path;
  co_return co_await Fetch(url, kStallSeconds);
}

// The native player opens a file by its path, so a missing sample must be saved in the data folder
// before it can be loaded. If either step fails, the id in the result is 0.
Routine LoadNative(std::string path, Callback<bool, int, const std::string&> result) {
  if (!FileUtilities::IsFileExist(path)) {
    const Fetched fetched = co_await FetchSample(path, false);
    if (!fetched.bytes) co_return result(false, 0, fetched.error);
    // Kept so that a sample that is not on the device is not reported as loaded (a failure reported as success).
    if (SaveToCache(*fetched.bytes, path) != CacheSave::Saved) co_return result(false, 0, "Cannot save " + path);
  }
  result(true, AudioSLES::LoadOgg(FileUtilities::GetWritablePath(path)), "");
}

}  // namespace

REGISTER_CLASS(AudioManager);

void AudioManager::Initialize() {
  if (!bgmPlayer) bgmPlayer = GetNode().Add<AudioSource>();
  InitAudioControllWithDevice();
  isInitialized = true;
}

void AudioManager::InitializeIfNeeded() {
  if (!isInitialized) Initialize();
}

void AudioManager::InitAudioControllWithDevice() {
  // A voice's fade belongs to it, so a fresh pool starts with no fades of its own; the clips stay.
  MakeAudioSource();
}

void AudioManager::MakeAudioSource() {
  for (NoteVoice& voice : sfxPlayers) {
    // Notes are not cleared when a sample ends by itself, so a voice that has gone quiet may be
    // kept here too. It stays until StopAllSounds empties the list.
    if (voice.source && !voice.notes.empty()) retired.push_back(std::move(voice));
    voice = {.source = GetNode().Add<AudioSource>()};
    voice.notes.reserve(kNotesPerVoice);
  }
}

void AudioManager::LoadSound(int index, std::string path, Callback<bool, const std::string&> result) {
  InitializeIfNeeded();
  StartRoutine(LoadClip(index, Replace(path, "\\", "/"), std::move(result)));
}

Routine AudioManager::LoadClip(int index, std::string path, Callback<bool, const std::string&> result) {
  // Asked once, before the fetch, since the answer decides later whether the file is saved or
  // deleted.
  const bool isLocal = FileUtilities::IsFileExist(path);
  Fetched fetched = co_await FetchSample(path, isLocal);
  if (fetched.bytes) {
    const auto clip = AudioClip::FromBytes(*fetched.bytes, path);
    co_await *clip;
    if (clip->IsReady()) {
      cachedSound[index] = clip;
      // Saved only after decoding, so a broken download does not enter the data folder. If saving
      // fails, the clip still plays and the next load downloads it again.
      if (!isLocal) SaveToCache(*fetched.bytes, path);
      co_return result(true, "");
    }
    // Kept so that a damaged sample does not stay silent for good (a plainly wrong result): the next load fetches it.
    if (isLocal) FileUtilities::DeleteFile(path);
    fetched.error = path + " is not a sound";
  }
  Log::Error("LoadSound error:: {}", fetched.error);
  result(false, fetched.error);
}

void AudioManager::CheckCachedFile() {
  const auto& config = state::Configs();
  if (!config.EnableABSuper || !config.EnableSuperMidi || cachedSound.empty()) return;
  // The first clip stands for all of them: if it still has its length, nothing is reloaded.
  if (cachedSound.begin()->second->Length() > kLostClipLength) return;
  Reloading.Raise(true);
  StartRoutine(ReloadAllSound());
}

// The clips go first, then MidiPlayer requests them again under new indexes. Its routine also
// returns after a failure, so Reloading turns false in that case as well.
Routine AudioManager::ReloadAllSound() {
  cachedSound.clear();
  co_await MidiPlayer::Instance()->ReloadAllSound();
  Log::Info("zzz loaded all sound");
  Reloading.Raise(false);
}

void AudioManager::PlaySound(int index, int tile, int note, float volume, float pitch) {
  InitializeIfNeeded();
  PlayWithAudioSource(index, tile, note, volume, pitch);
}

void AudioManager::PlayWithAudioSource(int index, int tile, int note, float volume, float pitch) {
  if (index < 0) return;
  const NoteId id{tile, note};
  const auto clip = cachedSound.find(index);
  NoteVoice& voice = ChooseVoice();
  // Without a clip, a busy voice keeps its notes and gains this one, while an idle voice first
  // forgets its old ones.
  if (clip == cachedSound.end()) {
    if (!voice.source->IsPlaying()) voice.notes.clear();
    if (!SoundingVoice(id)) voice.notes.push_back(id);
    return;
  }
  // Must come before the new settings: a fade left from the last note would go on lowering the
  // volume and stop the source at 0.
  voice.Release();
  // A pair that another sounding voice already holds stays with that voice, so a fade has one
  // target.
  if (!SoundingVoice(id)) voice.notes.push_back(id);
  voice.source->SetClip(clip->second);
  voice.source->SetPitch(pitch);
  voice.source->SetVolume(volume);
  voice.source->Play();
}

void AudioManager::AudioVolume(int tile, int note, float target, float seconds) {
  NoteVoice* voice = SoundingVoice({tile, note});
  if (!voice) return;
  // Two fades on one source would both write its volume. The new one starts from the volume
  // reached so far.
  voice->fade.Kill();
  // The source, not the voice, since a voice may move out of the pool while it fades.
  voice->fade = Tween::Between(this, voice->source->Volume(), target, seconds, [source = voice->source](float volume) {
    source->SetVolume(volume);
    // Stopping makes the voice idle, so ChooseVoice can take it without cutting off another note.
    if (volume == 0) source->Stop();
  });
}

void AudioManager::StopAllSounds() {
  const auto& config = state::Configs();
  if ((config.EnableABSuper && !config.EnableSuperMidi) || !isInitialized) return;
  for (NoteVoice& voice : sfxPlayers) voice.Release();
  for (NoteVoice& voice : retired) voice.Release();
  retired.clear();
}

void AudioManager::MuteAll(bool mute) {
  for (const NoteVoice& voice : sfxPlayers) {
    if (voice.source) voice.source->SetMuted(mute);
  }
}

void AudioManager::SetSFXVolume(float volume) {
  for (const NoteVoice& voice : sfxPlayers) {
    if (voice.source) voice.source->SetVolume(volume);
  }
}

// With curLoop at 1, SetSpeedSoundsfx makes it 2, and GetPitchModifier then gives 0.0305. The
// pitch changes notes already sounding and lasts until a voice's next note brings its own.
void AudioManager::SetLoopAndPitch(int loop, float pitch) {
  curLoop = loop;
  for (const NoteVoice& voice : sfxPlayers) {
    if (voice.source) voice.source->SetPitch(pitch);
  }
}

void AudioManager::PlayBgSound(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
  Log::Info("========> PlayBgSound");
  if (!bgmPlayer) return;
  bgmPlayer->SetClip(std::move(clip));
  bgmPlayer->SetVolume(volume);
  bgmPlayer->SetLoop(loop);
  bgmPlayer->Play();
}

void AudioManager::PauseBgSound(bool pause) {
  if (bgmPlayer) pause ? bgmPlayer->Pause() : bgmPlayer->UnPause();
}

void AudioManager::SetBgSoundVolume(float volume) {
  if (bgmPlayer) bgmPlayer->SetVolume(volume);
}

void AudioManager::StopBgSound() {
  if (bgmPlayer) bgmPlayer->SetClip(nullptr);
}

void AudioManager::LoadSoundForAndroid(std::string path, Callback<bool, int, const std::string&> result) {
  InitializeIfNeeded();
  StartRoutine(LoadNative(Replace(path, "\\", "/"), std::move(result)));
}

void AudioManager::UnLoadSoundForAndroidNative() { AudioSLES::ClearSdk(); }

void AudioManager::UnLoadSoundForAudioClip() {
  for (NoteVoice& voice : sfxPlayers) {
    voice.Release();
    if (voice.source) voice.source->SetClip(nullptr);
  }
  cachedSound.clear();
}

// With all voices busy at 0.4, 1.2 and 0.9 s and the rest below that, the one at 1.2 s is taken;
// on a tie the earlier voice wins. The sources are used unchecked, so the pool must exist by now.
AudioManager::NoteVoice& AudioManager::ChooseVoice() {
  NoteVoice* oldest = &sfxPlayers.front();
  for (NoteVoice& voice : sfxPlayers) {
    if (!voice.source->IsPlaying()) return voice;
    if (voice.source->Position() > oldest->source->Position()) oldest = &voice;
  }
  return *oldest;
}

// IsPlaying is needed because a finished voice still lists its notes. The pointer may lead into
// `retired`, so use it before that list changes.
AudioManager::NoteVoice* AudioManager::SoundingVoice(NoteId note) {
  for (const std::span<NoteVoice> voices : {std::span<NoteVoice>(sfxPlayers), std::span<NoteVoice>(retired)}) {
    for (NoteVoice& voice : voices) {
      if (std::ranges::count(voice.notes, note) > 0 && voice.source->IsPlaying()) return &voice;
    }
  }
  return nullptr;
}

// Also runs on voices that have no source yet, when a caller clears the pool before it is made.
void AudioManager::NoteVoice::Release() {
  fade.Kill();
  notes.clear();
  if (source) source->Stop();
}

}  // namespace tessaly::songs
