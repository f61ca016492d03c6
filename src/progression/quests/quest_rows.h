// The rows of the quest dialog: a plain one with a progress bar, and one with a song to play.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "progression/quests/daily_quest_model.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::progression {

/// How far a quest is, as its views show it.
struct QuestProgress {
  QuestProgress(const QuestElementModel& quest, const ConfigDailyQuestItem& row);

  std::string text;
  float fill;  ///< Above 1 for a quest that overshot.
};

struct QuestRowModel : ui::ObservableModel {
  static void Reflect(Type<QuestRowModel>& type);

  int Id = 0;
  int Index = 0;  ///< From 1.
  int Exp = 0;
  int Diamond = 0;
  std::string TypeUI;
  DailyQuestStatus Status = DailyQuestStatus::Running;
};

struct QuestItemsModel : QuestRowModel {
  static void Reflect(Type<QuestItemsModel>& type);

  std::string Title;
  float Progress = 0;
  std::string ProgressText;
};

NAMED_ENUM(QuestSongLock, None, Video, Diamonds, Coins);

struct QuestItemsSongModel : QuestRowModel {
  static void Reflect(Type<QuestItemsSongModel>& type);

  std::string Description;
  int SongId = 0;
  std::string SongName;
  std::string Author;
  std::string CategoryName;
  bool IsLock = false;
  int Cost = 0;
  QuestSongLock LockType = QuestSongLock::None;
};

/// What the two kinds of row share: the claim, and a colour for each status.
template <class Model>
class QuestRowModule : public ui::UIHostModule<Model> {
 public:
  static void Reflect(Type<QuestRowModule>& type);

  void ClaimQuest();
  /// Puts the level-up dialog in the quest dialog's place.
  void OpenPopupLevelUp(const std::vector<int>& levels);

 protected:
  virtual void SetAlphaStatus(DailyQuestStatus status);
  /// The colour whole, or only its alpha with red, green and blue kept.
  static void SetColorImage(Image& image, Color colour) { image.color = colour; }
  static void SetAlphaImage(Image& image, float alpha) { image.SetAlpha(alpha); }
  static void SetAlphaText(Label& text, float alpha) { text.SetAlpha(alpha); }

  Ref<Image> BackgroundImage, IconImage;
  Ref<Label> TitleQuestText;

 private:
  void OnCreated() override;

  Color ClaimColor, ProgressColor, LockColor;
};

class QuestItemsModule : public QuestRowModule<QuestItemsModel> {
  void SetAlphaStatus(DailyQuestStatus status) override;
};

class QuestItemsSongModule : public QuestRowModule<QuestItemsSongModel> {
 public:
  static void Reflect(Type<QuestItemsSongModule>& type);

  /// Plays an open song. For a locked one it shows the video or pays the price; a purchase does not start the song.
  void PlaySong();
  /// A video that did not play changes nothing.
  void OnFailedWatchVideo() {}

 private:
  void SetAlphaStatus(DailyQuestStatus status) override;
  static void GoToSong(int songId);

  Ref<Node> rewardObj;
  float rewardDefaultPosY = -188;
  float rewardAfterPosY = -115;
};

}  // namespace tessaly::progression
