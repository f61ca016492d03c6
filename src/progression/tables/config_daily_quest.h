// The quest table, "questconfig": one ladder of quests for each day of the week.
#pragma once

#include "core/tables/g_config_data_table.h"

namespace tessaly::progression {

/// What a quest counts.
NAMED_ENUM(DAILYQUEST_PARAM, PLAY_STAR, FINISH_SONG, COMBO, SONG_RATE, HEADPHONE, HIT_PERFECT, SCORE, STAR_SONG,
           BATTLE_WIN, STAR_QUEST);
/// How a report changes a quest: keeps the best, adds up, or counts only when it reaches the target by itself.
NAMED_ENUM(TYPEPARAM, COMPARE, ADD, GREATER_OR_EQUAL);
NAMED_ENUM(TYPESHOWUI, NONE, ONE, NUMBER);

struct ConfigDailyQuestItem {
  static constexpr int kPlainRow = 0;
  static constexpr int kSongRow = 1;

  static void Reflect(Type<ConfigDailyQuestItem>& type);

  bool Counts(DAILYQUEST_PARAM param) const;
  TYPEPARAM GetTypeParam() const;
  TYPESHOWUI GetTypeShowUI() const;
  /// In the player's language, where the row names a text.
  std::string Title() const;

  std::string dayGroup;  ///< "MONDAY".
  int id = 0;
  std::string description;
  std::string paramEffect;
  int paramValue = 0;  ///< The target.
  std::string typeParam;
  std::string typeShowUI;
  int diamondReward = 0;
  int expReward = 0;
  int levelUnlock = 0;  ///< The step of the day's ladder, from 0.
  int descriptionLocalize = 0;
  int typeItem = 0;
  std::string poolSongIds;  ///< Joined by ":".
};

class ConfigDailyQuest : public core::GConfigDataTable<ConfigDailyQuestItem> {
 public:
  /// Null when there is no such row.
  RecordPtr GetQuestItemById(int id) const;
  /// In ladder order; the rows of one step keep the table's order.
  RecordList GetQuestsByDay(std::string_view dayGroup) const;

 private:
  void OnDataLoaded() override;
};

int CompareQuestInLevel(const ConfigDailyQuestItem& a, const ConfigDailyQuestItem& b);

/// A row of the table that start-up loaded, or null.
std::shared_ptr<ConfigDailyQuestItem> QuestRow(int id);

}  // namespace tessaly::progression
