/*
 * Holds the rules by which a day's quests gain progress and open step by step. A report goes to
 * the running quests whose table row counts its kind; a quest that reaches its target becomes
 * finished. The day is then reloaded, which opens the next step once nothing on the current one is
 * running, and finishes the day when all its quests are done. Claiming is left to the caller,
 * which sets that status itself.
 */
#include "progression/quests/daily_quest_model.h"

#include <algorithm>

#include "player/player_data_model.h"

namespace tessaly::progression {

using enum DailyQuestStatus;

void QuestElementModel::Reflect(Type<QuestElementModel>& type) {
  type.Field("id", &QuestElementModel::id)
      .Field("value", &QuestElementModel::value)
      .Field("status", &QuestElementModel::status)
      .Field("level", &QuestElementModel::level)
      .Field("songId", &QuestElementModel::songId);
}

bool QuestElementModel::SetValueData(int reported) {
  const auto row = QuestRow(id);
  if (status != Running || !row) return false;

  const TYPEPARAM kind = row->GetTypeParam();
  // With a target of 50 and a value of 40, ADD turns a report of 15 into 55, and COMPARE ignores
  // 30 but takes 45. The remaining kinds take a report only if it reaches the target by itself, so
  // 49 leaves the value alone.
  const bool counts =
      kind == TYPEPARAM::ADD || (kind == TYPEPARAM::COMPARE ? reported > value : reported >= row->paramValue);
  if (counts) value = kind == TYPEPARAM::ADD ? player::AddClamped(value, reported) : reported;
  if (value >= row->paramValue) status = Finished;
  return counts || status == Finished;
}

void QuestElementModel::UnlockNextlevel(int step) {
  if (step == level) status = Running;
}

void DailyQuestModel::Reflect(Type<DailyQuestModel>& type) {
  type.Field("day_of_week", &DailyQuestModel::day_of_week)
      .Field("time_start", &DailyQuestModel::time_start)
      .Field("status", &DailyQuestModel::status)
      .Field("quest_data", &DailyQuestModel::quest_data)
      .Field("currentLevelQuest", &DailyQuestModel::currentLevelQuest);
}

bool DailyQuestModel::SetValueData(DAILYQUEST_PARAM param, int reported) {
  if (status != Running) return false;
  bool changed = false;
  for (QuestElementModel& quest : quest_data) {
    const auto row = QuestRow(quest.id);
    if (!row || !row->Counts(param) || !quest.SetValueData(reported)) continue;
    ReloadStatus();
    changed = true;
  }
  return changed;
}

void DailyQuestModel::ReloadStatus() {
  // A finished day stays as it is, so the step no longer rises after the last quest.
  if (status != Running) return;
  UnLockNextLevel();
  if (std::ranges::all_of(quest_data, &QuestElementModel::IsDone)) status = Finished;
}

void DailyQuestModel::UnLockNextLevel() {
  // Finished and claimed quests both count as completed here, so the next step opens without
  // waiting for a claim. When step 0 has two quests, finishing one leaves step 1 locked; finishing
  // the other raises the step to 1 and sets its quests running.
  if (!IsCompletedCurrentLevel()) return;
  currentLevelQuest = player::AddClamped(currentLevelQuest, 1);
  for (QuestElementModel& quest : quest_data) quest.UnlockNextlevel(currentLevelQuest);
}

bool DailyQuestModel::IsCompletedCurrentLevel() const {
  return std::ranges::none_of(quest_data, [this](const QuestElementModel& quest) {
    return quest.level == currentLevelQuest && quest.status == Running;
  });
}

int DailyQuestModel::CountOf(DailyQuestStatus wanted) const {
  return int(std::ranges::count(quest_data, wanted, &QuestElementModel::status));
}

QuestElementModel* DailyQuestModel::Find(int questId) {
  const auto found = std::ranges::find(quest_data, questId, &QuestElementModel::id);
  return found == quest_data.end() ? nullptr : &*found;
}

}  // namespace tessaly::progression
