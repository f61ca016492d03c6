// One loaded level: its song, its notes, its tempo and its backing track.
#pragma once

#include "platform/audio/audio_clip.h"
#include "songs/catalog/song_data_model.h"
#include "songs/midi/note_data.h"
#include "songs/score/stave_data.h"
#include "state/session_data_model.h"

namespace tessaly::songs {

struct LevelDataModel {
  SampleList GetAllSoundNameList() const { return SamplesOf(playbackData); }
  /// For a run without network: moves every note, for good, onto the default instrument, whose samples ship with the
  /// game.
  SampleList GetDefaultSoundNameList();

  /// The song's ratio for this level's difficulty.
  float TileRatio() const;

  std::shared_ptr<SongDataModel> songData;
  state::SONG_DIFFICULTY difficulty{};
  NoteList playbackData;  ///< What sounds, in time order.
  NoteList noteData;      ///< The tile track after thinning, in time order.
  /// Only levels written as score strings have these two.
  PlayLists dicNotePlay;
  Duets dicDuetNote;
  float BPM = 0;  ///< Of the MIDI file.
  int tickPerQuarterNote = 0;
  int denominator = 0;                       ///< As a power of two.
  std::shared_ptr<AudioClip> gameMusicClip;  ///< The track as the loader had it; else the run decodes the file.
  std::string fileNamePath;                  ///< The full path of the cached backing track.
  bool HasBackgroundMusic = false;
  bool IsOfflineMode = false;               ///< Something of the song is missing for want of a network.
  std::vector<std::string> InstrumentList;  ///< The tracks in `playbackData`.
};

}  // namespace tessaly::songs
