/*
 * Loads the gift rows, keeps their levels in a separate list, and counts from it how many gifts a
 * player level has reached and how many are still to claim. Whether a gift is claimed comes from
 * the player's record, not the table, so paying one changes later counts without a reload.
 */
#include "progression/tables/config_level_reward.h"

#include <algorithm>

#include "core/bus/message_bus.h"
#include "player/player_data_service.h"

namespace tessaly::progression {

void ConfigLevelRewardModel::Reflect(Type<ConfigLevelRewardModel>& type) {
  type.Field("level", &ConfigLevelRewardModel::level)
      .Field("diamond", &ConfigLevelRewardModel::diamond)
      .Field("coin", &ConfigLevelRewardModel::coin)
      .Field("song", &ConfigLevelRewardModel::song)
      .Field("continue_item", &ConfigLevelRewardModel::continue_item, {.whenEmpty = "0"})
      .Field("position", &ConfigLevelRewardModel::position);
}

void ConfigLevelReward::OnDataLoaded() {
  RebuildIndexField<int>("level");
  RebuildIndexField<int>("diamond");
  levels.clear();
  for (const RecordPtr& row : records) levels.push_back(row->level);
}

ConfigLevelReward::RecordPtr ConfigLevelReward::GetLevelRewardByLevel(int level) const {
  return IsFieldIndexed("level") ? FindRecordByIndex("level", level) : nullptr;
}

// Stops at the first row above `level`, so it counts all reached gifts only while the rows ascend
// by level. With rows at 2, 5 and 9, level 5 gives 2, and level 9 or more gives 3.
int ConfigLevelReward::GetTotalRByLevel(int level) const {
  return int(std::ranges::find_if(levels, [level](int needed) { return needed > level; }) - levels.begin());
}

int ConfigLevelReward::GetTotalRewardUnlocked(int level) const {
  return int(std::count_if(levels.begin(), levels.begin() + GetTotalRByLevel(level),
                           [](int needed) { return GetStateLevelReward(needed) == RewardLevelState::Unlock; }));
}

RewardLevelState GetStateLevelReward(int level) {
  const player::PlayerDataModel& record = player::Record();
  // The claim is tested first, since a claimed level has normally been reached too and would
  // otherwise read as Unlock.
  if (std::ranges::count(record.level_reward_claimed, level) > 0) return RewardLevelState::Claimed;
  return record.level >= level ? RewardLevelState::Unlock : RewardLevelState::Lock;
}

void AddLevelRewardForUser(const ConfigLevelRewardModel& reward) {
  const Ref<player::PlayerDataService> service = player::PlayerDataService::Instance();
  service->SetPlayerRubyPlus(reward.diamond);
  service->SetPlayerCoinPlus(reward.coin);
  service->Data().ClaimedLevelReward(reward.level);
  core::MessageBus::Annouce(core::MessageBusType::UserDataChanged);
}

}  // namespace tessaly::progression
