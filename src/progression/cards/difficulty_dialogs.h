// The dialogs in which a song's difficulty is chosen. Their argument is the song, and they answer the opener's first
// callback with the song and a `SONG_DIFFICULTY`.
#pragma once

#include "progression/cards/song_actions.h"
#include "ui/binding/ui_host_module.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::progression {

struct LevelModeSelectionModel : ui::ObservableModel {
  static void Reflect(Type<LevelModeSelectionModel>& type);

  std::string ModeName;
  bool IsLocked = false;
  bool IsEndless = false;
  int StarAmount = 0;
};

class LevelModeSelectionModule : public ui::UIHostModule<LevelModeSelectionModel> {
 public:
  static void Reflect(Type<LevelModeSelectionModule>& type);

  void Init(ui::UIAction onLevelModeClick, Song songDataModel);
  /// It is the template that keeps a locked mode from being pressed.
  void OnLevelModeClick(int mode) { onClick({song, state::SONG_DIFFICULTY(mode)}); }

 private:
  ui::UIAction onClick;
  Song song;
};

class UIChooseLevelPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIChooseLevelPopup>& type);

  void OnShow(const Values& args) override;
  /// Builds the modes anew from the record.
  void Init(const Song& song);

 private:
  virtual bool HasLocks() const { return false; }
  void OnChosen(const Values& choice) { Callback(0, choice); }

  /// By `SONG_DIFFICULTY`; the last is the endless mode.
  std::vector<Ref<LevelModeSelectionModule>> modeModules;
  int TotalStar = 0;
  std::string SongName;
};

/// Each mode opens with three stars in the one before.
class UIChooseLevelWithLockPopup : public UIChooseLevelPopup {
  bool HasLocks() const override { return true; }
};

}  // namespace tessaly::progression
