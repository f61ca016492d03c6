/*
 * Lets the song cards paint themselves and start their song at a difficulty that depends on the
 * remote `levelbot` value. A press looks the song up again by the id in the card's model, and a
 * miss tells the player and stops there. `SongModuleInLevelPopup` then starts directly or goes
 * through the difficulty dialog, whose answer comes back to a static function.
 * `SongModuleNextLevel` does not ask, as its difficulty is set beforehand.
 */
#include "progression/cards/song_cards.h"

#include "core/localization/localization_manager.h"
#include "platform/base/text.h"
#include "player/song_reports.h"
#include "songs/catalog/song_data_model.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"

namespace tessaly::progression {

using state::SONG_DIFFICULTY;

REGISTER_CLASS(SongModuleInLevelPopup);
REGISTER_CLASS(SongModuleNextLevel);

namespace {

using Start = void (*)(const Song&, SONG_DIFFICULTY);
using Answer = void (*)(const Values&);

void ChooseSong(const Song& song, SONG_DIFFICULTY difficulty) { StartSong(song, difficulty, "level_up", "level_up"); }

// The empty click source keeps `StartSong` from reporting the click, which `OnClickPlayTrial` has
// already done. The song is kept before the start, while its id is at hand.
void ChooseSongTrialMode(const Song& song, SONG_DIFFICULTY difficulty) {
  KeepTrialSongIfAllowed(song->ID);
  StartSong(song, difficulty, "trial_mode", "");
}

/// `levelbot` 0 plays at `withoutLevels`, 1 keeps the session's difficulty, and 2 and 3 ask, for `onChosen`.
void StartByLevelbot(const Song& song, SONG_DIFFICULTY withoutLevels, Start start, Answer onChosen) {
  // The player has already been told by `OfferedSong` when the song is null.
  if (!song) return;
  // There is no default case, so a `levelbot` outside 0 to 3 starts nothing.
  switch (state::RemoteConfigs().levelbot) {
    case 0:
      return start(song, withoutLevels);
    case 1:
      return start(song, state::Session().difficulty);
    case 2:
    case 3:
      return AskDifficulty(song, Callback<const Values&>(Unowned(onChosen)));
  }
}

}  // namespace

std::string DifficultyName(SONG_DIFFICULTY difficulty) {
  constexpr int kEasyTextId = 24010;
  // The texts must lie in the order of the enum: the difficulty with value 2 reads text 24012.
  return core::LocalizationManager::GetTextByID(kEasyTextId + int(difficulty));
}

void SongCard::Reflect(Type<SongCard>& type) { type.Base<UIHostModule>().Field("bgImage", &SongCard::bgImage); }

void SongCard::SetDataInstance(std::shared_ptr<SongModel> model) {
  UIHostModule::SetDataInstance(model);
  // A null model is allowed and leaves the old colours. The default `IndexID` of -1 gives a
  // remainder of -1, so it is painted as an odd row.
  if (model) PaintSongRow(*bgImage, model->IndexID % 2 == 0);
}

void SongCard::SetDataFromSongModel(const songs::SongDataModel& song, int index) {
  SongModel& model = *DataInstance();
  model.SongId = song.ID;
  model.SongName = song.name;
  model.Author = song.author;
  model.LevelUnlock = song.levelUnlock;
  model.IndexID = index;
  model.IsTrial = song.isTrial;
  // `IsPremium` is not set here, so the cover follows the value already in the model; set it
  // before this call.
  model.CategoryName = CoverName(song, model.IsPremium);
  // Handing over the same instance again repaints the row, since a new index may need the other
  // shade.
  SetDataInstance(DataInstance());
}

void SongModuleInLevelPopup::Reflect(Type<SongModuleInLevelPopup>& type) {
  using Self = SongModuleInLevelPopup;
  type.Base<SongCard>()
      .Method("OnClickPlayButtonClick", &Self::OnClickPlayButtonClick)
      .Method("OnClickPlayTrial", &Self::OnClickPlayTrial)
      .Method("OnClickWatchVideo", &Self::OnClickWatchVideo);
}

void SongModuleInLevelPopup::OnClickPlayButtonClick() {
  // With the session's difficulty as the fallback, `levelbot` 0 and 1 come to the same here; they
  // differ only in `PlaySongTrialMode`, where 0 means endless.
  StartByLevelbot(OfferedSong(), state::Session().difficulty, ChooseSong, &ChooseLevelCallBack);
}

void SongModuleInLevelPopup::ChooseLevelCallBack(const Values& chosen) {
  // The positions match the pair that `LevelModeSelectionModule::OnLevelModeClick` sends, song
  // first and difficulty second.
  ChooseSong(chosen.at(0).As<Song>(), chosen.at(1).As<SONG_DIFFICULTY>());
}

void SongModuleInLevelPopup::ChooseLevelTrialModeCallBack(const Values& chosen) {
  ChooseSongTrialMode(chosen.at(0).As<Song>(), chosen.at(1).As<SONG_DIFFICULTY>());
}

void SongModuleInLevelPopup::OnClickPlayTrial() {
  player::TrackSongClick(DataInstance()->SongId, "trial_mode");
  // A trial song has to earn its start with a video, whose success leads to `PlaySongTrialMode`;
  // another song goes there directly.
  DataInstance()->IsTrial ? OnClickWatchVideo() : PlaySongTrialMode();
}

void SongModuleInLevelPopup::OnClickWatchVideo() {
  WatchTrialVideo(state::TrackingVal::adsSongResult, DataInstance()->SongName,
                  {this, &SongModuleInLevelPopup::PlaySongTrialMode});
}

void SongModuleInLevelPopup::PlaySongTrialMode() {
  StartByLevelbot(OfferedSong(), SONG_DIFFICULTY::ENDLESS, ChooseSongTrialMode, &ChooseLevelTrialModeCallBack);
}

void SongModuleNextLevel::Reflect(Type<SongModuleNextLevel>& type) {
  using Self = SongModuleNextLevel;
  type.Base<SongCard>()
      .Field("_netxDifficultyText", &Self::_netxDifficultyText)
      .Method("OnClickPlayButtonClick", &Self::OnClickPlayButtonClick);
}

// Call this before the card can be pressed, or it starts at the default `EASY`.
void SongModuleNextLevel::SetDifficulty(SONG_DIFFICULTY difficulty) {
  _nextDifficulty = difficulty;
  _netxDifficultyText->SetText(EnumName(difficulty));
}

void SongModuleNextLevel::OnClickPlayButtonClick() {
  const Song song = OfferedSong();
  const int levelbot = state::RemoteConfigs().levelbot;
  // Values 1, 2 and 3 all play `_nextDifficulty` without a dialog; 0 plays endless, and other
  // values do nothing.
  if (!song || levelbot < 0 || levelbot > 3) return;
  StartSong(song, levelbot == 0 ? SONG_DIFFICULTY::ENDLESS : _nextDifficulty, "next_level", "LevelUnlock");
}

}  // namespace tessaly::progression
