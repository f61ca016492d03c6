// The small cards that start a song from the result screen and the level-up dialog.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "progression/cards/song_actions.h"
#include "progression/cards/song_model.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::progression {

/// "Medium", in the player's language.
std::string DifficultyName(state::SONG_DIFFICULTY difficulty);

class SongCard : public ui::UIHostModule<SongModel> {
 public:
  static void Reflect(Type<SongCard>& type);

  void SetDataInstance(std::shared_ptr<SongModel> model) override;
  void SetDataFromSongModel(const songs::SongDataModel& song, int index);
  void SetLockStat(bool locked) { DataInstance()->Set(DataInstance()->IsLock, locked); }

 protected:
  /// Null, after telling the player, when the song has left the catalog.
  Song OfferedSong() const { return FindSongOrTell(DataInstance()->SongId, DataInstance()->SongName); }

 private:
  Ref<Image> bgImage;
};

/// A recommended or newly unlocked song.
class SongModuleInLevelPopup : public SongCard {
 public:
  static void Reflect(Type<SongModuleInLevelPopup>& type);

  void OnClickPlayButtonClick();
  void OnClickPlayTrial();
  void OnClickWatchVideo();
  void PlaySongTrialMode();
  /// The difficulty dialogs' answers, [song record, difficulty]. They need no card: the card may be gone by then.
  static void ChooseLevelCallBack(const Values& chosen);
  static void ChooseLevelTrialModeCallBack(const Values& chosen);
};

/// The song just played, at the next difficulty.
class SongModuleNextLevel : public SongCard {
 public:
  static void Reflect(Type<SongModuleNextLevel>& type);

  void SetDifficulty(state::SONG_DIFFICULTY difficulty);
  void OnClickPlayButtonClick();

 private:
  Ref<Label> _netxDifficultyText;
  state::SONG_DIFFICULTY _nextDifficulty = state::SONG_DIFFICULTY::EASY;
};

}  // namespace tessaly::progression
