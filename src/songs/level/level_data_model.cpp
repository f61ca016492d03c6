/*
 * Moves a level's notes onto the default instrument and picks the song's thinning ratio for the
 * level's difficulty.
 */
#include "songs/level/level_data_model.h"

#include "songs/catalog/instrument_config_model.h"
#include "state/game_manager.h"

namespace tessaly::songs {

SampleList LevelDataModel::GetDefaultSoundNameList() {
  // When there is no such instrument, the notes keep theirs and their present samples are
  // returned.
  if (const auto instrument = FindInstrument(state::Configs().InstrumentNameDefault)) {
    const float factor = songData->InstrumentVolume(instrument->Name);
    for (const auto& note : playbackData) {
      instrument->Assign(*note);
      note->ScaleVolume(factor);
    }
  }
  return GetAllSoundNameList();
}

float LevelDataModel::TileRatio() const {
  using enum state::SONG_DIFFICULTY;
  switch (difficulty) {
    case EASY:
      return songData->easyTileRatio;
    case MEDIUM:
    case ENDLESS:
      return songData->mediumTileRatio;
    case HARD:
      return songData->hardTileRatio;
  }
  return 1;
}

}  // namespace tessaly::songs
