/*
 * Binds the row's fields to the table's columns by name; an empty gift cell reads as 0, while
 * `day` is given no such default.
 */
#include "progression/tables/config_daily_reward.h"

namespace tessaly::progression {

void ConfigDailyRewardModel::Reflect(Type<ConfigDailyRewardModel>& type) {
  const Member::Options none{.whenEmpty = "0"};
  type.Field("day", &ConfigDailyRewardModel::day)
      .Field("diamond", &ConfigDailyRewardModel::diamond, none)
      .Field("coin", &ConfigDailyRewardModel::coin, none)
      .Field("songId", &ConfigDailyRewardModel::songId, none);
}

}  // namespace tessaly::progression
