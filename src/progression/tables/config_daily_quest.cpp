/*
 * Maps the quest table's columns to fields, reads its text columns as enums and finds rows by id
 * or by day. OnDataLoaded builds the two indexes that the lookups rely on; without them a lookup
 * gives null or an empty list. QuestRow serves callers that hold only an id.
 */
#include "progression/tables/config_daily_quest.h"

#include <algorithm>

#include "core/localization/localization_manager.h"
#include "platform/base/text.h"
#include "state/game_manager.h"

namespace tessaly::progression {

void ConfigDailyQuestItem::Reflect(Type<ConfigDailyQuestItem>& type) {
  // An empty descriptionLocalize cell is read as -1, which Title takes as naming no text, and an
  // empty typeItem as 0, which is kPlainRow.
  type.Field("dayGroup", &ConfigDailyQuestItem::dayGroup)
      .Field("id", &ConfigDailyQuestItem::id)
      .Field("description", &ConfigDailyQuestItem::description)
      .Field("paramEffect", &ConfigDailyQuestItem::paramEffect)
      .Field("paramValue", &ConfigDailyQuestItem::paramValue)
      .Field("typeParam", &ConfigDailyQuestItem::typeParam)
      .Field("typeShowUI", &ConfigDailyQuestItem::typeShowUI)
      .Field("diamondReward", &ConfigDailyQuestItem::diamondReward)
      .Field("expReward", &ConfigDailyQuestItem::expReward)
      .Field("levelUnlock", &ConfigDailyQuestItem::levelUnlock)
      .Field("descriptionLocalize", &ConfigDailyQuestItem::descriptionLocalize, {.whenEmpty = "-1"})
      .Field("typeItem", &ConfigDailyQuestItem::typeItem, {.whenEmpty = "0"})
      .Field("poolSongIds", &ConfigDailyQuestItem::poolSongIds);
}

bool ConfigDailyQuestItem::Counts(DAILYQUEST_PARAM param) const {
  // Case is ignored, so "combo" matches COMBO. A cell that names no known parameter matches none,
  // and its quest never counts.
  return EqualsIgnoreCase(paramEffect, EnumName(param));
}

TYPEPARAM ConfigDailyQuestItem::GetTypeParam() const {
  // Text that names no TYPEPARAM is treated as ADD, so such a quest adds up.
  return ParseEnum<TYPEPARAM>(typeParam, true).value_or(TYPEPARAM::ADD);
}

TYPESHOWUI ConfigDailyQuestItem::GetTypeShowUI() const {
  return ParseEnum<TYPESHOWUI>(typeShowUI, true).value_or(TYPESHOWUI::NONE);
}

std::string ConfigDailyQuestItem::Title() const {
  return descriptionLocalize >= 1 ? core::LocalizationManager::GetTextByID(descriptionLocalize) : description;
}

void ConfigDailyQuest::OnDataLoaded() {
  RebuildIndexField<int>("id");
  RebuildIndexField<std::string>("dayGroup");
}

ConfigDailyQuest::RecordPtr ConfigDailyQuest::GetQuestItemById(int id) const {
  return IsFieldIndexed("id") ? FindRecordByIndex("id", id) : nullptr;
}

ConfigDailyQuest::RecordList ConfigDailyQuest::GetQuestsByDay(std::string_view dayGroup) const {
  const auto found = IsFieldIndexed("dayGroup") ? FindRecordsByIndex("dayGroup", dayGroup) : nullptr;
  // A copy, so that sorting does not reorder the list held by the index.
  RecordList rows = found ? *found : RecordList();
  std::ranges::stable_sort(rows,
                           [](const RecordPtr& a, const RecordPtr& b) { return CompareQuestInLevel(*a, *b) < 0; });
  return rows;
}

int CompareQuestInLevel(const ConfigDailyQuestItem& a, const ConfigDailyQuestItem& b) {
  // Gives 1, 0 or -1: steps 2 and 5 make 0 - 1 = -1. Unlike a plain subtraction of the levels, it
  // cannot overflow.
  return (a.levelUnlock > b.levelUnlock) - (a.levelUnlock < b.levelUnlock);
}

std::shared_ptr<ConfigDailyQuestItem> QuestRow(int id) {
  const auto& table = state::GameManager::Instance()->configDailyQuest;
  return table ? table->GetQuestItemById(id) : nullptr;
}

}  // namespace tessaly::progression
