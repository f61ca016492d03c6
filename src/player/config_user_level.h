// The level table, "levelconfig": the experience that each level takes and what reaching it pays.
#pragma once

#include "core/tables/g_config_data_table.h"

namespace tessaly::player {

struct ConfigUserLevelItem {
  static constexpr int maxTurn = 15;

  static void Reflect(Type<ConfigUserLevelItem>& type);

  int level = 0;
  int expTotal = 0;
  int expNextToLevelUp = 0;  ///< Needed inside this level to reach the next.
  int rewardCoin = 0;
  int rewardRuby = 0;
  std::string rewardSong;
};

class ConfigUserLevel : public core::GConfigDataTable<ConfigUserLevelItem> {
 public:
  /// Null when there is no such row.
  std::shared_ptr<ConfigUserLevelItem> GetConfigUserByLevel(int level) const;
  int GetMaxLevelInConfig() const;

 private:
  void OnDataLoaded() override { RebuildIndexField<int>("level"); }
};

/// From the table that start-up loaded: a level's row or null, and its `expNextToLevelUp` or 0.
std::shared_ptr<ConfigUserLevelItem> LevelRow(int level);
int ExpToLeaveLevel(int level);

}  // namespace tessaly::player
