/*
 * Fills the difficulty dialog and carries the player's choice back to whoever opened it. `OnShow`
 * takes the song from the arguments, and `Init` gives each mode's module a fresh model and a
 * callback into the dialog. A press then travels from the module to `OnChosen`, which answers the
 * opener with the song and the difficulty.
 */
#include "progression/cards/difficulty_dialogs.h"

#include "player/player_data_service.h"
#include "songs/catalog/song_data_model.h"

namespace tessaly::progression {

REGISTER_CLASS(LevelModeSelectionModel);
REGISTER_CLASS(LevelModeSelectionModule);
// `AskDifficulty` opens these two popups by class name in a string, so a rename must be made there
// as well.
REGISTER_CLASS(UIChooseLevelPopup);
REGISTER_CLASS(UIChooseLevelWithLockPopup);

void LevelModeSelectionModel::Reflect(Type<LevelModeSelectionModel>& type) {
  type.Base<ObservableModel>()
      .Property("ModeName", &LevelModeSelectionModel::ModeName)
      .Property("IsLocked", &LevelModeSelectionModel::IsLocked)
      .Property("IsEndless", &LevelModeSelectionModel::IsEndless)
      .Property("StarAmount", &LevelModeSelectionModel::StarAmount);
}

void LevelModeSelectionModule::Reflect(Type<LevelModeSelectionModule>& type) {
  type.Base<UIHostModule>().Method("OnLevelModeClick", &LevelModeSelectionModule::OnLevelModeClick);
}

// Must run before a press can arrive, since `OnLevelModeClick` calls `onClick` unchecked and
// passes `song` on.
void LevelModeSelectionModule::Init(ui::UIAction onLevelModeClick, Song songDataModel) {
  onClick = std::move(onLevelModeClick);
  song = std::move(songDataModel);
}

void UIChooseLevelPopup::Reflect(Type<UIChooseLevelPopup>& type) {
  using Self = UIChooseLevelPopup;
  type.Base<UIHostDialog>()
      .Field("modeModules", &Self::modeModules)
      .Property("TotalStar", &Self::TotalStar)
      .Property("SongName", &Self::SongName);
}

void UIChooseLevelPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  Init(args.at(0).As<Song>());
}

void UIChooseLevelPopup::Init(const Song& song) {
  constexpr int kAllStars = 3;
  const auto record = player::PlayerDataService::Instance()->GetPlayerSongData(song->ID);
  const int modes = int(modeModules.size());
  int total = 0;
  // Starting at three stars keeps the first mode open. With locks and stars 3, 2, 0 before the
  // endless mode, the second mode is open, the third is locked because 2 is not 3, and the endless
  // one is locked because of the 0.
  int starsBefore = kAllStars;
  for (int i = 0; i < modes; ++i) {
    auto mode = std::make_shared<LevelModeSelectionModel>();
    mode->ModeName = EnumName(state::SONG_DIFFICULTY(i));
    mode->IsEndless = i == modes - 1;
    mode->IsLocked = HasLocks() && starsBefore != kAllStars;
    // Without a record each mode counts as 0 stars. The endless mode has none to show either, so
    // `difficultyStar` needs an entry only for the modes before it.
    mode->StarAmount = record && !mode->IsEndless ? record->difficultyStar.at(i) : 0;
    // Updated after `IsLocked` is decided, so that each mode is judged by its predecessor and not
    // by its own stars.
    starsBefore = mode->StarAmount;
    total = player::AddClamped(total, mode->StarAmount);
    modeModules[i]->SetDataInstance(mode);
    modeModules[i]->Init({this, &UIChooseLevelPopup::OnChosen}, song);
  }
  Set(TotalStar, total);
  Set(SongName, song->name);
}

}  // namespace tessaly::progression
