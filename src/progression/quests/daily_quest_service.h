// Keeps today's quests: builds the ladder, takes the reports of progress and settles claims. No timer runs; whatever
// asks for the day finds out that it has changed. Main thread only.
#pragma once

#include "core/base/singleton.h"
#include "platform/storage/kept_save.h"
#include "platform/time/date_time.h"
#include "progression/quests/daily_quest_model.h"

namespace tessaly::progression {

class DailyQuestService : public core::Singleton<DailyQuestService> {
 public:
  /// Needs the quest table and the A/B draw.
  void Init() { GetDailyQuest(); }

  /// Today's state. A new day replaces its contents, so do not keep pointers into it.
  DailyQuestModel& GetDailyQuest();
  /// The quest that takes reports, or the last one once the ladder is climbed. May be null.
  QuestElementModel* GetCurrentQuest();
  DailyQuestStatus GetQuestStatus() { return GetDailyQuest().status; }

  /// The current quest takes the first report of its kind. One session finishes only so many quests.
  void ReportDailyQuest(const std::vector<ReportQuestModel>& reports, bool newSession);
  /// Reports a headset if one is plugged in, and answers whether one is.
  bool ReportHeadset(bool newSession);
  void ResetSession() { reportQuestInOneSession = 0; }
  /// Marks a finished quest claimed. The caller pays.
  bool OnClaim(int questId);

  /// These three look at the state as it was last loaded.
  int GetDiamondReward(int questId);
  int GetExpReward(int questId);
  bool AnyQuestFinished() const { return dailyQuest && dailyQuest->CountOf(DailyQuestStatus::Finished) > 0; }

  void Save();
  void ForceSave();
  void SetNewData(DailyQuestModel state);
  /// For developers: reports a generous run, as a session of its own.
  void GMResetDailyQuest();
  static DateTime GetCurrentTime() { return DateTime::Now(); }
  /// Builds a new day when the day of the year has changed.
  void RefreshDailyQuest();
  /// Write and read the songs handed out this week; the list is read once a run.
  void SaveUsedIds();
  void CheckUsedIds();

  /// The popup scheduler has found the quest dialog due once in this run.
  bool showFirstTime = false;

 private:
  void Load();
  KeptSave& File();
  DailyQuestModel BuildDay();
  int DrawSong(const std::string& poolSongIds);
  std::shared_ptr<ConfigDailyQuestItem> LoadedRow(int questId);

  std::optional<DailyQuestModel> dailyQuest;
  /// "QuestService" and its last good copy, from the first load on.
  std::optional<KeptSave> file;
  bool isNeedSave = false;
  int reportQuestInOneSession = 0;

  /// The songs given to quests this week, and the key under which they are stored: day of the year plus year.
  std::vector<int> usedIds;
  int dayOfYear = 0;
  bool isLoadIds = false;
  bool isAdded = false;
};

}  // namespace tessaly::progression
