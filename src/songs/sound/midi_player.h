// Sounds the notes of tapped tiles: loads a level's samples beforehand, then starts and fades each note on time.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "core/base/singleton.h"
#include "platform/audio/audio_clip.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

class MidiPlayer : public core::SingletonMono<MidiPlayer> {
 public:
  void Initialize();
  bool IsInitialized() const { return isInitialized; }

  /// Copies the packaged samples that the data folder lacks, so that they need no download.
  void CopySoundFirstTime();
  Routine ICopySoundFirstTime();

  /// Loads the samples that are not loaded yet and drops those that the list does not name. A sample that fails is only
  /// silent, so the error callback is never called.
  Routine IELoadPianoSound(SampleList samples, Callback<float> onProgress = {},
                           Callback<const std::string&> onError = {}, Callback<> onComplete = {});
  /// Loads the last list again, after AudioManager dropped its clips. It gives up at the first failure.
  Routine ReloadAllSound();

  /// Sounds the notes at their distances from the first one. `timeRatio` is how much faster than written the run plays,
  /// and `delay` a lead-in in the song's seconds.
  void PlayPianoNotes(int tile, const NoteList& notes, float pitch, float timeRatio, float delay);
  /// Cancels the notes of a tile that have not begun.
  void StopNotes(int tile);
  void StopAllNotes();

  // Walking a whole song, one group of simultaneous notes at a time. It names the samples and sounds none.
  void LoadSong(std::string_view path, bool isAbsolutePath);
  void LoadSong(ByteView midi);
  /// The indexes of the next group's loaded samples; the song repeats. Empty while muted, stopped or not initialised.
  std::vector<int> PlayNextNote();
  std::vector<int> PlayAudioNotes(const std::vector<std::string>& names) const;
  /// One sample by name, which sounds nothing either, so its volume changes nothing.
  std::vector<int> PlayPianoNote(const std::string& name, float /*volume*/) const { return PlayAudioNotes({name}); }
  /// A note named by its text sounds nothing either.
  void PlayNote(std::string_view) const {}
  void Play() { ShouldPlay = true; }
  void Pause() { ShouldPlay = false; }
  void Stop() { ShouldPlay = false; }
  bool ShouldPlay = true;

  /// By the numbers that are their names. Throws for any other name.
  static void SortSample(std::vector<std::shared_ptr<AudioClip>>& clips);
  /// Does nothing, and calls nothing back: every sample here plays through the one mixer.
  static void SwitchAllSoundAndroidWithType(bool, const std::function<void()>&) {}

 private:
  struct PendingNote {
    int tile;
    RoutineHandle start;
    RoutineHandle fade;
  };

  /// The answers to one round of requests.
  struct Loading {
    int pending = 0;
    std::vector<std::string> failed;
  };

  std::shared_ptr<Loading> RequestMissingSamples();
  void DropUnlistedSamples();
  void BuildNoteData(const NoteList& notes);

  bool isInitialized = false;
  int index = 1;  ///< The next sound index; none is given twice.
  std::map<std::string, int> pianoSoundIndexByID;
  SampleList cacheSoundNameList;
  std::vector<PendingNote> pendingNotes;
  std::deque<std::vector<std::string>> queueNoteData;
};

}  // namespace tessaly::songs
