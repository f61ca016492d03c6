/*
 * Binds the fields of the ranking records to the names under which reflection finds them, which is
 * how cloud replies become these structs. The names are the reply's keys, so they differ between
 * the two rankings: `totalCrown` for a friend, `total_crown` in the global one.
 */
#include "account/rankings/ranking_data.h"

namespace tessaly::account {

// Level, crowns and stars feed `GetSum`: level 5, 2 crowns and 30 stars make 500 + 20000 + 30 =
// 20530. `rank` holds results by song, not a place.
void OnePlayerRankingData::Reflect(Type<OnePlayerRankingData>& type) {
  type.Field("id", &OnePlayerRankingData::id)
      .Field("name", &OnePlayerRankingData::name)
      .Field("level", &OnePlayerRankingData::level)
      .Field("totalStar", &OnePlayerRankingData::totalStar)
      .Field("totalCrown", &OnePlayerRankingData::totalCrown)
      .Field("totalRanking", &OnePlayerRankingData::totalRanking)
      .Field("push_token", &OnePlayerRankingData::push_token)
      .Field("push_user_id", &OnePlayerRankingData::push_user_id)
      .Field("push_id", &OnePlayerRankingData::push_id)
      .Field("country", &OnePlayerRankingData::country)
      .Field("rank", &OnePlayerRankingData::rank);
}

// `data` is optional, which lets `OnFriendRanking` tell a reply without rows from an empty list.
void FriendRankingData::Reflect(Type<FriendRankingData>& type) {
  type.Field("result_code", &FriendRankingData::result_code)
      .Field("extra", &FriendRankingData::extra)
      .Field("data", &FriendRankingData::data)
      .Field("server_time", &FriendRankingData::server_time);
}

void GlobalRankingPlayer::Reflect(Type<GlobalRankingPlayer>& type) {
  type.Field("level", &GlobalRankingPlayer::level)
      .Field("total_ranking", &GlobalRankingPlayer::total_ranking)
      .Field("total_crown", &GlobalRankingPlayer::total_crown)
      .Field("total_star", &GlobalRankingPlayer::total_star)
      .Field("user_id", &GlobalRankingPlayer::user_id)
      .Field("user_name", &GlobalRankingPlayer::user_name)
      .Field("country", &GlobalRankingPlayer::country);
}

void GlobalRankingData::Reflect(Type<GlobalRankingData>& type) {
  type.Field("data", &GlobalRankingData::data)
      .Field("extra", &GlobalRankingData::extra)
      .Field("index_me", &GlobalRankingData::index_me)
      .Field("result_code", &GlobalRankingData::result_code)
      .Field("server_time", &GlobalRankingData::server_time);
}

}  // namespace tessaly::account
