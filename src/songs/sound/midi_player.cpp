/*
 * Maps sample names to the indexes under which AudioManager holds their clips, and turns a tile's
 * notes into timed starts and fades there. Loading requests what the list names and the map lacks,
 * polls until the answers are in, then drops the rest. Each note played leaves its routines in a
 * list, through which it can be cancelled. The map and AudioManager's clips must change together:
 * a name without its clip would count as loaded and stay silent. A separate queue walks a song
 * group by group and only returns indexes.
 */
#include "songs/sound/midi_player.h"

#include <algorithm>

#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/graphics/unused_assets.h"
#include "platform/storage/files.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/midi/midi_parser.h"
#include "songs/sound/audio_manager.h"
#include "state/game_manager.h"

namespace tessaly::songs {
namespace {

// All in seconds.
constexpr float kPollInterval = 0.25f;
constexpr float kAtOnce = 0.02f;  ///< A note due sooner than this is not worth a frame's wait.
constexpr float kFadeTime = 0.2f;

// Takes all it needs by value and looks up AudioManager after the wait, so it does not depend on
// the note list still existing.
Routine CoroutinePlaySoundDelayed(float wait, int sound, int tile, int note, float volume, float pitch) {
  co_await Seconds(wait);
  AudioManager::Instance()->PlaySound(sound, tile, note, volume, pitch);
}

// The tile and note must be the pair given to PlaySound. The target of 0 makes AudioVolume stop
// the source at the end of the fade.
Routine DelayStopSound(float wait, int tile, int note, float fadeTime) {
  co_await Seconds(wait);
  AudioManager::Instance()->AudioVolume(tile, note, 0, fadeTime);
}

}  // namespace

REGISTER_CLASS(MidiPlayer);

void MidiPlayer::Initialize() {
  // Only the first call sets the volume, so loading another level does not undo a later change.
  if (!std::exchange(isInitialized, true)) AudioManager::Instance()->SetVolume(1);
}

void MidiPlayer::CopySoundFirstTime() { StartRoutine(ICopySoundFirstTime()); }

Routine MidiPlayer::ICopySoundFirstTime() {
  for (const std::string& name : Words(Resources::Read("Cache").value_or(""))) {
    // Skipping what is there lets the copy run again cheaply, and continue where a full storage
    // ended it.
    if (core::FileUtilities::IsFileExist(name)) continue;
    const std::optional<std::string> sample = Resources::Read(name);
    if (!sample) continue;
    try {
      core::FileUtilities::SaveFileMakingFolder(AsBytes(*sample), name, false, false);
    } catch (const FileError& error) {
      Log::Error("Error: {}", error.what());
      // With no space left the other samples would fail too, so the loop ends. After a different
      // error only this sample is skipped.
      if (core::FileUtilities::IsStorageFull()) {
        core::FileUtilities::StorageFull().Raise();
        break;
      }
    }
  }
  ReleaseUnusedAssets();
  co_await Seconds(1);
}

Routine MidiPlayer::IELoadPianoSound(SampleList samples, Callback<float> onProgress, Callback<const std::string&>,
                                     Callback<> onComplete) {
  Initialize();
  // Stored before any request, since requesting, dropping and reloading all read this list.
  cacheSoundNameList = std::move(samples);
  const auto& config = state::Configs();
  if (config.EnableABSuper && !config.EnableSuperMidi) co_return onComplete();

  // The routine runs on its caller's object, which may outlive this one.
  const Ref<MidiPlayer> self = this;
  const auto total = static_cast<float>(cacheSoundNameList.size());
  const auto loading = RequestMissingSamples();
  while (self && loading->pending > 0) {
    for (Sample& sample : cacheSoundNameList) {
      // A sample marked this way is not requested again, and DropUnlistedSamples treats it as
      // unlisted.
      if (std::ranges::count(loading->failed, sample.name) > 0) sample.path = kEmptySound;
    }
    // Samples loaded earlier count as done: with 40 listed and 10 pending this gives 0.75. An
    // empty list has nothing pending, so there is no division by 0.
    onProgress((total - static_cast<float>(loading->pending)) / total);
    co_await Seconds(kPollInterval);
  }
  onProgress(1);
  if (self) DropUnlistedSamples();
  co_await Seconds(1);
  onComplete();
}

Routine MidiPlayer::ReloadAllSound() {
  // Names left in the map would count as loaded, and nothing would be requested.
  pianoSoundIndexByID.clear();
  const auto loading = RequestMissingSamples();
  while (loading->pending > 0 && loading->failed.empty()) co_await Seconds(kPollInterval);
  for (const std::string& name : loading->failed) Log::Info("zzz reload error key: {}", name);
  if (loading->failed.empty()) co_await Seconds(0.1f);
}

std::shared_ptr<MidiPlayer::Loading> MidiPlayer::RequestMissingSamples() {
  const auto loading = std::make_shared<Loading>();
  for (const Sample& sample : cacheSoundNameList) {
    if (sample.path == kEmptySound || pianoSoundIndexByID.contains(sample.name)) continue;
    // Counted before the request, so that an answer arriving at once still finds its own count to
    // take down. `loading` is shared because answers may come after the waiting routine has ended.
    ++loading->pending;
    // Captures the index before LoadSound's argument advances it: at 7, both the request and this
    // record use 7, and the next sample gets 8.
    const auto record = [this, loading, name = sample.name, sound = index](bool loaded, const std::string&) {
      --loading->pending;
      if (loaded) {
        pianoSoundIndexByID[name] = sound;
      } else {
        loading->failed.push_back(name);
      }
    };
    AudioManager::Instance()->LoadSound(index++, sample.path + ".ogg", {this, record});
  }
  return loading;
}

void MidiPlayer::DropUnlistedSamples() {
  std::erase_if(pianoSoundIndexByID, [this](const auto& loaded) {
    const auto listed = std::ranges::find(cacheSoundNameList, loaded.first, &Sample::name);
    if (listed != cacheSoundNameList.end() && listed->path != kEmptySound) return false;
    AudioManager::Instance()->UnloadSound(loaded.second);
    return true;
  });
}

void MidiPlayer::PlayPianoNotes(int tile, const NoteList& notes, float pitch, float timeRatio, float delay) {
  std::erase_if(pendingNotes, [](const PendingNote& note) { return note.start.IsDone() && note.fade.IsDone(); });
  const Ref<AudioManager> voices = AudioManager::Instance();
  // At a timeRatio of 1.2 with two passes finished, the pitch is 1 + 0.2 * 0.0305 = 1.0061; the
  // caller's pitch is ignored.
  if (state::Configs().EnableABSuper) pitch = 1 + (timeRatio - 1) * voices->GetPitchModifier();

  for (int i = 0; i < std::ssize(notes); ++i) {
    const NoteData& note = *notes[i];
    const auto sound = pianoSoundIndexByID.find(note.soundName);
    if (sound == pianoSoundIndexByID.end()) continue;

    PendingNote pending{tile};
    // A note 0.5 s after the first, with a delay of 0.1 and a ratio of 1.5, waits 0.4 s.
    float wait = (note.timeAppear - notes.front()->timeAppear + delay) / timeRatio;
    if (wait < kAtOnce) {
      wait = 0;
      voices->PlaySound(sound->second, tile, i, note.volume, pitch);
    } else {
      pending.start =
          SharedRoutines::Run(this, CoroutinePlaySoundDelayed(wait, sound->second, tile, i, note.volume, pitch));
    }
    if (const auto instrument = FindInstrument(note.instrumentName); instrument && instrument->StopEnd) {
      // Counted from now, so the wait is added: a duration of 0.6 at ratio 1.5 after a wait of 0.4
      // starts its fade at 0.8 s.
      pending.fade =
          SharedRoutines::Run(this, DelayStopSound(note.duration / timeRatio + wait, tile, i, kFadeTime / timeRatio));
    }
    pendingNotes.push_back(std::move(pending));
  }
}

void MidiPlayer::StopNotes(int tile) {
  for (const PendingNote& note : pendingNotes) {
    // A note that has begun keeps its fade, without which it would ring on to the end of its
    // sample.
    if (note.tile != tile || note.start.IsDone()) continue;
    note.start.Stop();
    note.fade.Stop();
  }
}

void MidiPlayer::StopAllNotes() {
  // Pending starts are cancelled before the voices are silenced, so none of them sounds
  // afterwards.
  for (const PendingNote& note : std::exchange(pendingNotes, {})) {
    note.start.Stop();
    note.fade.Stop();
  }
  if (const auto voices = AudioManager::Instance()) voices->StopAllSounds();
}

void MidiPlayer::LoadSong(std::string_view path, bool isAbsolutePath) {
  LoadSong(core::FileUtilities::LoadFile(path, isAbsolutePath).value_or(Bytes()));
}

void MidiPlayer::LoadSong(ByteView midi) {
  // A file that cannot be read arrives here as empty bytes and leaves the earlier queue in place.
  if (midi.empty()) return;
  const auto song = state::Session().song;
  const MidiData data = MidiParser::ParseNotesData(midi, song ? *song : SongDataModel());
  BuildNoteData(data.Accompaniment());
}

void MidiPlayer::BuildNoteData(const NoteList& notes) {
  queueNoteData.clear();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Times 0, 0 and 0.5 make a group of two and a group of one. Only neighbours are compared, so
    // simultaneous notes must be adjacent.
    if (i == 0 || notes[i]->timeAppear != notes[i - 1]->timeAppear) queueNoteData.emplace_back();
    queueNoteData.back().push_back(notes[i]->soundName);
  }
}

std::vector<int> MidiPlayer::PlayNextNote() {
  if (AudioManager::Instance()->MuteSFX || !isInitialized || !ShouldPlay || queueNoteData.empty()) return {};
  // The front group moves to the back and is returned from there: A, B, C becomes B, C, A and
  // gives A.
  queueNoteData.push_back(std::move(queueNoteData.front()));
  queueNoteData.pop_front();
  return PlayAudioNotes(queueNoteData.back());
}

std::vector<int> MidiPlayer::PlayAudioNotes(const std::vector<std::string>& names) const {
  std::vector<int> sounds;
  for (const std::string& name : names) {
    // Names that are not loaded are left out, so the result can be shorter than the input.
    if (pianoSoundIndexByID.contains(name)) sounds.push_back(pianoSoundIndexByID.at(name));
  }
  return sounds;
}

void MidiPlayer::SortSample(std::vector<std::shared_ptr<AudioClip>>& clips) {
  // Compares numbers, not text, so "9" comes before "10".
  std::ranges::stable_sort(clips, {}, [](const auto& clip) {
    if (const auto number = ParseInt(clip->Name())) return *number;
    throw Error("The name of the sample \"{}\" is not a number", clip->Name());
  });
}

}  // namespace tessaly::songs
