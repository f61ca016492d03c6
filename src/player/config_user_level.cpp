/*
 * Names the fields of a level row for the table loader and looks rows up by level, with two free
 * functions that reach the table through the GameManager.
 */
#include "player/config_user_level.h"

#include "state/game_manager.h"

namespace tessaly::player {

void ConfigUserLevelItem::Reflect(Type<ConfigUserLevelItem>& type) {
  type.Field("level", &ConfigUserLevelItem::level)
      .Field("expTotal", &ConfigUserLevelItem::expTotal)
      .Field("expNextToLevelUp", &ConfigUserLevelItem::expNextToLevelUp)
      .Field("rewardCoin", &ConfigUserLevelItem::rewardCoin)
      .Field("rewardRuby", &ConfigUserLevelItem::rewardRuby)
      .Field("rewardSong", &ConfigUserLevelItem::rewardSong);
}

std::shared_ptr<ConfigUserLevelItem> ConfigUserLevel::GetConfigUserByLevel(int level) const {
  // The index exists only after OnDataLoaded has built it; before that, a lookup gives null.
  return IsFieldIndexed("level") ? FindRecordByIndex("level", level) : nullptr;
}

int ConfigUserLevel::GetMaxLevelInConfig() const {
  // Scans all rows, so their order does not matter; an empty table gives 0.
  int highest = 0;
  for (const auto& row : records) highest = std::max(highest, row->level);
  return highest;
}

std::shared_ptr<ConfigUserLevelItem> LevelRow(int level) {
  const auto& table = state::GameManager::Instance()->configUserLevel;
  return table ? table->GetConfigUserByLevel(level) : nullptr;
}

int ExpToLeaveLevel(int level) {
  const auto row = LevelRow(level);
  // 0 can mean no table, no such row, or a row that holds 0.
  return row ? row->expNextToLevelUp : 0;
}

}  // namespace tessaly::player
