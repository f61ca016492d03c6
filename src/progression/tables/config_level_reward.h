// The table of the gifts that lie among the catalog's songs, "levelrewardconfig".
#pragma once

#include "core/tables/g_config_data_table.h"

namespace tessaly::progression {

struct ConfigLevelRewardModel {
  static void Reflect(Type<ConfigLevelRewardModel>& type);

  int level = 0;  ///< The gift opens at this player level.
  int diamond = 0;
  int coin = 0;
  int song = 0;           ///< Not paid.
  int continue_item = 0;  ///< Not paid.
  int position = 0;       ///< The gift lies before the song at this place of the default tab.
};

class ConfigLevelReward : public core::GConfigDataTable<ConfigLevelRewardModel> {
 public:
  /// Null when there is no such row.
  RecordPtr GetLevelRewardByLevel(int level) const;
  /// How many rows come before the first one above `level`.
  int GetTotalRByLevel(int level) const;
  /// How many of those the player can claim now.
  int GetTotalRewardUnlocked(int level) const;
  /// The rows' levels, in order.
  const std::vector<int>& GetDataLevel() const { return levels; }

 private:
  void OnDataLoaded() override;

  std::vector<int> levels;
};

NAMED_ENUM(RewardLevelState, Lock, Unlock, Claimed);

RewardLevelState GetStateLevelReward(int level);
/// Pays the gift and marks it claimed. The next periodic save writes it.
void AddLevelRewardForUser(const ConfigLevelRewardModel& reward);

}  // namespace tessaly::progression
