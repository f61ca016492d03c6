// The friend and global rankings, as the cloud functions send them.
#pragma once

#include <map>

#include "platform/base/ordered_map.h"
#include "player/player_song_model.h"

namespace tessaly::account {

struct DataRanking {};

/// A row of the friend ranking.
struct OnePlayerRankingData : DataRanking {
  static void Reflect(Type<OnePlayerRankingData>& type);

  /// What the friend ranking is sorted by.
  int64_t GetSum() const { return int64_t(level) * 100 + int64_t(totalCrown) * 10000 + totalStar; }

  std::string id{};
  std::string name{};
  int level = 0;
  int totalStar = 0;
  int totalCrown = 0;
  int totalRanking = 0;
  std::string push_token{};
  std::string push_user_id{};
  std::string push_id{};
  std::string country{};
  std::map<int, player::PlayerSongModel> rank{};  ///< By song id.
};

// Both sort the larger value first.
inline bool OnePlayerRankingComparerRank(const OnePlayerRankingData& a, const OnePlayerRankingData& b) {
  return a.GetSum() > b.GetSum();
}
inline bool CompareOnePlayerRankingData(const OnePlayerRankingData& a, const OnePlayerRankingData& b) {
  return a.totalRanking > b.totalRanking;
}

struct FriendRankingData {
  static void Reflect(Type<FriendRankingData>& type);

  int result_code = 0;
  std::string extra;
  std::optional<OrderedMap<std::string, OnePlayerRankingData>> data;
  int64_t server_time = 0;
};

/// A row of the global ranking.
struct GlobalRankingPlayer : DataRanking {
  static void Reflect(Type<GlobalRankingPlayer>& type);

  int level = 0;
  int64_t total_ranking = 0;
  int total_crown = 0;
  int64_t total_star = 0;
  std::string user_id;
  std::string user_name;
  std::string country;
};

/// A page of the global ranking.
struct GlobalRankingData {
  static void Reflect(Type<GlobalRankingData>& type);

  bool IsValid() const { return result_code == 1; }

  std::vector<GlobalRankingPlayer> data;
  std::string extra;
  int index_me = 0;  ///< The player's place, from 1; 0 when unknown.
  int result_code = 0;
  int64_t server_time = 0;
};

}  // namespace tessaly::account
