// The calendar's table, "dailyrewardconfig": one row for each day of the cycle, in order.
#pragma once

#include "core/tables/g_config_data_table.h"

namespace tessaly::progression {

/// A day gives its song if it names one, else its diamonds if it has any, else its coins.
struct ConfigDailyRewardModel {
  static void Reflect(Type<ConfigDailyRewardModel>& type);

  int day = 0;  ///< From 1.
  int diamond = 0;
  int coin = 0;
  int songId = 0;
};

class ConfigDailyReward : public core::GConfigDataTable<ConfigDailyRewardModel> {
  void OnDataLoaded() override { RebuildIndexField<int>("day"); }
};

}  // namespace tessaly::progression
