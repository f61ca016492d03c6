// One day's ladder of quests, as the file "QuestService" holds it.
#pragma once

#include "progression/tables/config_daily_quest.h"

namespace tessaly::progression {

NAMED_ENUM(DailyQuestStatus, Running, Finished, Claimed, Lock);

struct ReportQuestModel {
  DAILYQUEST_PARAM param;
  int value;
};

struct QuestElementModel {
  static void Reflect(Type<QuestElementModel>& type);

  bool IsDone() const { return status == DailyQuestStatus::Finished || status == DailyQuestStatus::Claimed; }
  /// Applies one report to a running quest, and answers whether that changed anything.
  bool SetValueData(int reported);
  void UnlockNextlevel(int step);

  int id = 0;
  int value = 0;
  DailyQuestStatus status = DailyQuestStatus::Running;
  int level = 0;   ///< The step of the ladder.
  int songId = 0;  ///< 0 when it has no song.
};

struct DailyQuestModel {
  static void Reflect(Type<DailyQuestModel>& type);

  /// Applies one report to every quest that counts `param`, and answers whether that changed anything.
  bool SetValueData(DAILYQUEST_PARAM param, int reported);
  /// Opens the next step if this one is done, and finishes the day after its last quest.
  void ReloadStatus();
  void UnLockNextLevel();
  bool IsCompletedCurrentLevel() const;
  bool IsClaimedAllQuest() const { return CountOf(DailyQuestStatus::Claimed) == int(quest_data.size()); }
  int CountOf(DailyQuestStatus wanted) const;
  QuestElementModel* Find(int questId);

  std::string day_of_week;
  int64_t time_start = 0;  ///< When it was built, in local ticks.
  DailyQuestStatus status = DailyQuestStatus::Running;
  std::vector<QuestElementModel> quest_data;  ///< In ladder order.
  int currentLevelQuest = 0;
};

}  // namespace tessaly::progression
