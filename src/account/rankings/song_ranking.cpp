/*
 * Keeps a board of players for each song and works out the player's rank on it. Friends' results
 * come in through `AddResultsOf`, which neither sorts nor ranks, so `Sort` and then `UpdateRankMe`
 * have to follow. The player's own result goes through `AddorUpdateMeScore`, which does both
 * itself. The friend lists at the end are sorted copies or plain copies of `dicFriend` and leave
 * it untouched.
 */
#include "account/rankings/song_ranking.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tessaly::account {

void UserGlobalBySong::Reflect(Type<UserGlobalBySong>& type) {
  type.Field("facebook_id", &UserGlobalBySong::facebook_id)
      .Field("facebook_name", &UserGlobalBySong::facebook_name)
      .Field("level", &UserGlobalBySong::level)
      .Field("score", &UserGlobalBySong::score)
      .Field("rank", &UserGlobalBySong::rank)
      .Field("country", &UserGlobalBySong::country);
}

void SongRankingGlobal::Reflect(Type<SongRankingGlobal>& type) {
  type.Field("result_code", &SongRankingGlobal::result_code)
      .Field("index_me", &SongRankingGlobal::index_me)
      .Field("data", &SongRankingGlobal::data);
}

// Crowns decide first, then stars, then score, larger first: 2 crowns with 3 stars beat 1 crown
// with 5, whatever the scores. Full ties go by name in ascending order.
bool CompareInfoPlayerInSong(const InfoPlayerInSong& a, const InfoPlayerInSong& b) {
  const auto order = std::tie(a.crown, a.star, a.score) <=> std::tie(b.crown, b.star, b.score);
  return order != 0 ? order > 0 : Collate(a.player_name, b.player_name) < 0;
}

void InfoInASong::AddOrUpdatePlayer(const InfoPlayerInSong& row) {
  if (row.score < 0) return;
  const auto known = std::ranges::find(listPlayer, row.player_id, &InfoPlayerInSong::player_id);
  // Appended at the end, so the board is out of order until the next `Sort`.
  if (known == listPlayer.end()) return listPlayer.push_back(row);
  known->player_name = row.player_name;
  known->crown = row.crown;
  known->star = row.star;
}

// Returns true only if the player is new to the board or at least one value rose; otherwise the
// board is unchanged.
bool InfoInASong::AddorUpdateMeScore(const InfoPlayerInSong& infoMe) {
  // Taken before the early return, so after a result that improves nothing the old and new rank
  // are equal.
  rankMeOld = rankMe;
  const auto me = std::ranges::find(listPlayer, infoMe.player_id, &InfoPlayerInSong::player_id);
  if (me == listPlayer.end()) {
    listPlayer.push_back(infoMe);
  } else {
    if (me->crown >= infoMe.crown && me->star >= infoMe.star && me->score >= infoMe.score) return false;
    // A new crown brings its own stars, even when they are fewer.
    me->star = me->crown < infoMe.crown ? infoMe.star : std::max(me->star, infoMe.star);
    // Raised only after the stars are settled, since that choice compares the old crown. Held 1
    // crown, 5 stars, 900 points and new 2 crowns, 1 star, 800 points become 2, 1 and 900.
    me->crown = std::max(me->crown, infoMe.crown);
    me->score = std::max(me->score, infoMe.score);
  }
  Sort();
  UpdateRankMe(infoMe.player_id);
  return true;
}

void InfoInASong::UpdateRankMe(std::string_view playerIdMe) {
  const auto me = std::ranges::find(listPlayer, playerIdMe, &InfoPlayerInSong::player_id);
  // An index from 0, right only for a sorted list; -1 when the player is not on it.
  rankMe = me == listPlayer.end() ? -1 : int(me - listPlayer.begin());
}

void InfoInASong::Sort() { std::ranges::stable_sort(listPlayer, CompareInfoPlayerInSong); }

const std::vector<InfoPlayerInSong>& AllSongRanking::GetListPlayerBySongId(int songId) {
  // Static, so the reference returned for an unknown song stays valid.
  static const std::vector<InfoPlayerInSong> kNobody;
  const auto board = dicSong.find(songId);
  if (board == dicSong.end()) return kNobody;
  // Rows may have been appended since the last sort. The caller gets the board's own list, not a
  // copy, so later updates show through it.
  board->second.Sort();
  return board->second.listPlayer;
}

bool AllSongRanking::AddorUpdateMeScore(int songId, const InfoPlayerInSong& infoMe) {
  return dicSong.try_emplace(songId, InfoInASong{songId}).first->second.AddorUpdateMeScore(infoMe);
}

void AllSongRanking::AddResultsOf(const OnePlayerRankingData& player) {
  if (player.id.empty()) return;
  for (const auto& [songId, song] : player.rank) {
    // Checked before the board is looked up, so a skipped result does not create an empty one.
    if (song.score < 0) continue;
    InfoInASong& board = dicSong.try_emplace(songId, InfoInASong{songId}).first->second;
    board.AddOrUpdatePlayer({player.id, player.name, song.GetTotalStar(), song.crown, song.score, player.level,
                             player.push_user_id, player.push_id, player.country});
  }
}

std::vector<OnePlayerRankingData> AllSongRanking::GetAllFriendByList() const {
  std::vector<OnePlayerRankingData> list;
  for (const auto& [id, row] : dicFriend) list.push_back(row);
  return list;
}

std::vector<OnePlayerRankingData> AllSongRanking::GetDescFriendList() const {
  std::vector<OnePlayerRankingData> list = GetAllFriendByList();
  std::ranges::stable_sort(list, OnePlayerRankingComparerRank);
  return list;
}

std::optional<OnePlayerRankingData> AllSongRanking::GetFriendInIndexRank(int rank) const {
  // Ranks run from 1: with three friends, 1 to 3 are answered, while 0 and 4 give `nullopt`.
  if (rank < 1 || rank > std::ssize(dicFriend)) return std::nullopt;
  return GetDescFriendList()[rank - 1];
}

}  // namespace tessaly::account
