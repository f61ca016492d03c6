#include "progression/tables/config_daily_reward.h"

namespace tessaly::progression {

void ConfigDailyRewardModel::Reflect(Type<ConfigDailyRewardModel>& type) {
  type.Field("day", &ConfigDailyRewardModel::day)
      .Field("diamond", &ConfigDailyRewardModel::diamond)
      .Field("coin", &ConfigDailyRewardModel::coin)
      .Field("songId", &ConfigDailyRewardModel::songId);
}

}  // namespace tessaly::progression
