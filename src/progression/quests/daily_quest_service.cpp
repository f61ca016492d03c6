/*
 * Loads, renews, advances and saves the day's quests. Requests for the day pass through one path:
 * the used songs are read, the file is loaded once, a day that has ended is replaced, and pending
 * changes are written. Reports and claims take their quest from that path, change it in place and
 * save it. The song list is kept apart in the preferences, so that it lasts across the days of a
 * week.
 */
#include "progression/quests/daily_quest_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/files/file_utilities.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "platform/time/random.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::progression {

using core::FileUtilities;
using state::GameConstant::USER_DATA_DAILYQUEST;
using state::PlayerPrefsName::SONGS_DAILY_QUEST;
using enum DailyQuestStatus;

DailyQuestModel& DailyQuestService::GetDailyQuest() {
  // Comes first because building a day draws songs against the used list, which would otherwise
  // still be empty. The final save writes nothing unless a change is pending.
  CheckUsedIds();
  if (!dailyQuest) Load();
  RefreshDailyQuest();
  Save();
  return *dailyQuest;
}

void DailyQuestService::Load() {
  // Kept so that a damaged file costs at most the last save, not the day's progress (lost data): it is set aside, and
  // its last good copy is read in its place.
  File().Load([this](ByteView bytes) {
    try {
      const std::string text = FileUtilities::DecodeData(AsText(bytes));
      // Kept so that valid JSON that holds no quest state, as an enciphered "{}", is met as damage and its last good
      // copy read, rather than taken for a fresh day and saved over that copy (lost data). Every saved day has a start.
      dailyQuest = FromSavedJson<DailyQuestModel>(text, "time_start", "it holds no quest state");
    } catch (const std::exception&) {
      Log::Error("Super Bug DailyMission decode");
      // Passed on so that the loader learns that these bytes failed and can turn to the other
      // copy.
      throw;
    }
  });
}

KeptSave& DailyQuestService::File() {
  if (!file) file.emplace(FileUtilities::KeptFile(USER_DATA_DAILYQUEST));
  return *file;
}

void DailyQuestService::RefreshDailyQuest() {
  if (dailyQuest && DateTime(dailyQuest->time_start).DayOfYear() == GetCurrentTime().DayOfYear()) return;
  dailyQuest = BuildDay();
  isNeedSave = true;
}

DailyQuestModel DailyQuestService::BuildDay() {
  const DateTime now = GetCurrentTime();
  DailyQuestModel day;
  day.day_of_week = ToUpper(EnumName(now.Weekday()));
  day.time_start = now.Ticks();

  const auto& table = state::GameManager::Instance()->configDailyQuest;
  // Without the table the day has a date and a start time but no quests, and the current quest is
  // then null.
  if (!table) return day;
  const bool withSongs = state::AbtestController::Instance()->IsIn(state::ABName::ABTEST_DAILY_QUEST_WITH_SONG);
  for (const auto& row : table->GetQuestsByDay(day.day_of_week)) {
    // Step 0 starts running and higher steps start locked, which matches the day's own step
    // starting at 0.
    day.quest_data.push_back({.id = row->id,
                              .status = row->levelUnlock > 0 ? Lock : Running,
                              .level = row->levelUnlock,
                              .songId = withSongs ? DrawSong(row->poolSongIds) : 0});
  }
  return day;
}

/// Tries a few times for a song that this week has not seen, and then settles for the last one drawn.
int DailyQuestService::DrawSong(const std::string& poolSongIds) {
  if (poolSongIds.empty()) return 0;
  const std::vector<std::string> pool = Split(poolSongIds, ':');
  int songId = 0;
  // Half the pool's size, but at least one try: a pool of 10 gets 5 draws, and a pool of 1 gets 1
  // although 1 / 2 is 0.
  for (int attempts = std::max(1, int(pool.size()) / 2); attempts > 0; --attempts) {
    songId = ParseInt(pool[Random::Range(0, int(pool.size()))]).value_or(0);
    // A zero or a used song spends a try. If all tries are spent, the last number drawn is
    // returned without being added to the list again.
    if (songId == 0 || std::ranges::count(usedIds, songId) > 0) continue;
    usedIds.push_back(songId);
    isAdded = true;
    break;
  }
  return songId;
}

QuestElementModel* DailyQuestService::GetCurrentQuest() {
  DailyQuestModel& day = GetDailyQuest();
  auto& quests = day.quest_data;
  // The list is in ladder order, so this finds the lowest running quest. With none running, the
  // last quest is returned once the day's step has reached its level, which lets a finished ladder
  // still be shown.
  if (const auto open = std::ranges::find(quests, Running, &QuestElementModel::status); open != quests.end()) {
    return &*open;
  }
  return quests.empty() || day.currentLevelQuest < quests.back().level ? nullptr : &quests.back();
}

void DailyQuestService::ReportDailyQuest(const std::vector<ReportQuestModel>& reports, bool newSession) {
  if (reports.empty()) return;
  if (newSession) {
    // The count is cleared before the limit matters, so a new session is not held back by the one
    // before it.
    ResetSession();
  } else if (reportQuestInOneSession >= state::Configs().limmitReportQuestInOneSession) {
    return;
  }

  // This call also loads or renews the day, which is why `dailyQuest` can be used below without a
  // test.
  QuestElementModel* quest = GetCurrentQuest();
  const auto row = quest ? QuestRow(quest->id) : nullptr;
  if (!row) return;
  const auto report = std::ranges::find_if(reports, [&](const ReportQuestModel& it) { return row->Counts(it.param); });
  // A quest that is already done refuses the report here, so the last quest of a climbed ladder is
  // neither saved again nor counted again.
  if (report == reports.end() || !quest->SetValueData(report->value)) return;

  dailyQuest->ReloadStatus();
  isNeedSave = true;
  Save();
  // Counts quests finished, not reports: with a limit of 2, partial progress goes on freely until
  // the second quest is finished.
  if (quest->IsDone()) ++reportQuestInOneSession;
}

bool DailyQuestService::ReportHeadset(bool newSession) {
  if (!Device::IsHeadsetPluggedIn()) return false;
  ReportDailyQuest({{DAILYQUEST_PARAM::HEADPHONE, 1}}, newSession);
  return true;
}

bool DailyQuestService::OnClaim(int questId) {
  QuestElementModel* quest = GetDailyQuest().Find(questId);
  // Guards against paying twice, since a second claim finds the status at Claimed and answers
  // false.
  if (!quest || quest->status != Finished) return false;
  quest->status = Claimed;
  // Saved before answering, so the claim is written out ahead of the caller's payment.
  ForceSave();
  return true;
}

std::shared_ptr<ConfigDailyQuestItem> DailyQuestService::LoadedRow(int questId) {
  // Answers for quests of the loaded day alone; an id from another day gives null, and so a reward
  // of 0.
  return dailyQuest && dailyQuest->Find(questId) ? QuestRow(questId) : nullptr;
}

int DailyQuestService::GetDiamondReward(int questId) {
  const auto row = LoadedRow(questId);
  return row ? row->diamondReward : 0;
}

int DailyQuestService::GetExpReward(int questId) {
  const auto row = LoadedRow(questId);
  return row ? row->expReward : 0;
}

void DailyQuestService::Save() {
  if (!isNeedSave) return;
  SaveUsedIds();
  ForceSave();
}

void DailyQuestService::ForceSave() {
  // Kept so that a write that failed is tried again at the next use, not counted as done (lost data).
  if (dailyQuest) {
    isNeedSave = !FileUtilities::SaveKept(File(), AsBytes(FileUtilities::EncodeData(ToJson(*dailyQuest))));
  }
}

void DailyQuestService::SetNewData(DailyQuestModel state) {
  dailyQuest = std::move(state);
  ForceSave();
}

void DailyQuestService::GMResetDailyQuest() {
  using enum DAILYQUEST_PARAM;
  // At most one of these has an effect, because the current quest takes the first report that its
  // row counts.
  ReportDailyQuest({{STAR_SONG, 6}, {HIT_PERFECT, 50}, {SCORE, 1001}, {HEADPHONE, 2}, {BATTLE_WIN, 1}}, true);
}

void DailyQuestService::CheckUsedIds() {
  // The old flag value is tested while the new one is set, so the list is read on the first call
  // and later calls return at once.
  if (std::exchange(isLoadIds, true)) return;
  const DateTime now = GetCurrentTime();
  // Day 32 of 2024 gives 2056. This is set before the early return below, because saving needs it
  // even when the old list is dropped.
  dayOfYear = now.DayOfYear() + now.Year();

  const std::vector<std::string> parts = Split(Preferences::GetString(SONGS_DAILY_QUEST), '|');
  const int stored = ParseInt(parts[0]).value_or(0);
  // If today's key is 2100, a stored 2092 is dropped on any weekday, while 2095 is dropped only if
  // today is a Monday. A list stored earlier on the same Monday has an equal key and is kept.
  const bool isNewWeek = (stored < dayOfYear && now.Weekday() == DayOfWeek::Monday) || stored < dayOfYear - 7;
  if (parts.size() < 2 || isNewWeek) return;
  for (const std::string& part : Split(parts[1], ':')) {
    if (const std::optional<int> id = ParseInt(part)) usedIds.push_back(*id);
  }
}

void DailyQuestService::SaveUsedIds() {
  // Clears the mark as it tests it, so the list is written just when a new song has been drawn
  // since the last write.
  if (!std::exchange(isAdded, false)) return;
  Preferences::SetString(SONGS_DAILY_QUEST, fmt::format("{}|{}", dayOfYear, fmt::join(usedIds, ":")));
}

}  // namespace tessaly::progression
