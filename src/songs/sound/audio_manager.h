// The clips of the instrument samples, and the five voices that play them. The voices are made at the service's first
// frame, or by a load or a note that comes before it.
#pragma once

#include <array>
#include <optional>

#include "core/base/singleton.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ordered_map.h"

namespace tessaly::songs {

class AudioManager : public core::SingletonMono<AudioManager> {
 public:
  static constexpr int maxSFXStream = 5;
  /// The step in pitch for each finished pass.
  static constexpr float MOD_CONSTANT = 0.01525f;

  /// True while lost samples are loaded again, which the game scene hides behind black; false when they are back.
  static inline Event<bool> Reloading;

  /// Makes the background source when it is missing and a fresh pool of voices. The first frame runs it also when a
  /// load or a note ran it before: the voices of the earlier pool then play out their notes outside the pool.
  void Initialize();

  /// Finds a sample such as "Piano/60.ogg" in the data folder or else downloads it there, and keeps its clip under
  /// `index`. The result is a success flag and the reason of a failure.
  void LoadSound(int index, std::string path, Callback<bool, const std::string&> result);
  void UnloadSound(int index) { cachedSound.erase(index); }
  /// Loads every sample again when their data was lost, as it can be during an advertisement.
  void CheckCachedFile();
  Routine ReloadAllSound();

  /// Takes the first idle voice, or else the one that is furthest into its sample. An index without a clip sounds
  /// nothing, but the voice that it would take still answers for the note, so that the note's fade fades that voice.
  void PlaySound(int index, int tile, int note, float volume, float pitch);
  /// Fades that note, if it still has its voice; at 0 it stops.
  void AudioVolume(int tile, int note, float target, float seconds);
  /// Does nothing in the native player's mode without its sampled notes, where no note plays here.
  void StopAllSounds();
  void MuteAll(bool mute);

  float Volume() const { return m_Volume; }
  /// Reaches the voices once they are made.
  void SetVolume(float volume) { SetSFXVolume(m_Volume = volume); }
  /// Lasts until a voice's next note.
  void SetSFXVolume(float volume);

  float GetPitchModifier() const { return static_cast<float>(curLoop) * MOD_CONSTANT; }
  void SetCurrentLoop(int loop) { curLoop = loop; }
  void ResetSfxPlayerSpeed() { SetLoopAndPitch(0, 1); }
  void SetSpeedSoundsfx(float pitch) { SetLoopAndPitch(curLoop + 1, pitch); }

  // A sixth source, apart from the voices.
  void PlayBgSound(std::shared_ptr<AudioClip> clip, float volume, bool loop);
  void PauseBgSound(bool pause);
  void SetBgSoundVolume(float volume);
  void StopBgSound();

  /// As `LoadSound`, into the native sample player, whose id for the sound the result carries.
  void LoadSoundForAndroid(std::string path, Callback<bool, int, const std::string&> result);
  void UnLoadSoundForAndroidNative();
  /// Silences the voices and drops every clip.
  void UnLoadSoundForAudioClip();

  int curLoop = 0;  ///< Passes finished in this run.
  bool MuteSFX = false;

 private:
  struct NoteId {
    int tile, note;
    bool operator==(const NoteId&) const = default;
  };

  struct NoteVoice {
    /// Stops it and forgets its notes, so that no fade of theirs can reach the next one.
    void Release();

    Ref<AudioSource> source;
    /// The note that it plays, and any that were given it while it played, which had no clip.
    std::vector<NoteId> notes;
    Tween fade;
  };

  void OnStarted() override { Initialize(); }
  void InitAudioControllWithDevice();
  void MakeAudioSource();
  void InitializeIfNeeded();
  void PlayWithAudioSource(int index, int tile, int note, float volume, float pitch);
  Routine LoadClip(int index, std::string path, Callback<bool, const std::string&> result);
  NoteVoice& ChooseVoice();
  NoteVoice* SoundingVoice(NoteId note);
  void SetLoopAndPitch(int loop, float pitch);

  Ref<AudioSource> bgmPlayer;
  std::array<NoteVoice, maxSFXStream> sfxPlayers;
  /// The voices of an earlier pool that still answer for notes.
  std::vector<NoteVoice> retired;
  bool isInitialized = false;
  OrderedMap<int, std::shared_ptr<AudioClip>> cachedSound;
  float m_Volume = 0.7f;
};

}  // namespace tessaly::songs
