// A board of friends for each song, kept in memory, and the records of a song's global board.
#pragma once

#include "account/rankings/ranking_data.h"

namespace tessaly::account {

/// A player's best in one song.
struct InfoPlayerInSong {
  std::string player_id{};
  std::string player_name{};
  int star = 0;
  int crown = 0;
  int score = 0;
  int level = 0;
  std::string push_user_id{};
  std::string push_id{};
  std::string country{};
};

/// The order of every board: by crowns, stars and score, the most first, and then by name.
bool CompareInfoPlayerInSong(const InfoPlayerInSong& a, const InfoPlayerInSong& b);
/// Sorts the lowest score first.
inline bool CompareScoreInfoPlayerInSong(const InfoPlayerInSong& a, const InfoPlayerInSong& b) {
  return a.score < b.score;
}

/// The board of one song.
struct InfoInASong {
  /// Takes a friend's row, and leaves the sorting to the caller.
  void AddOrUpdatePlayer(const InfoPlayerInSong& row);
  /// Takes what is better in the player's own result. True when that changed the board.
  bool AddorUpdateMeScore(const InfoPlayerInSong& infoMe);
  void UpdateRankMe(std::string_view playerIdMe);
  void Sort();

  int songId = 0;
  std::vector<InfoPlayerInSong> listPlayer{};
  int rankMe = 0;     ///< From 0; -1 when the player is not on the board.
  int rankMeOld = 0;  ///< Before the player's last result.
};

struct AllSongRanking {
  /// The board's own list, sorted; an empty one for a song without a board.
  const std::vector<InfoPlayerInSong>& GetListPlayerBySongId(int songId);
  bool AddorUpdateMeScore(int songId, const InfoPlayerInSong& infoMe);
  /// Puts each of a friend's results on its song's board.
  void AddResultsOf(const OnePlayerRankingData& player);

  const OrderedMap<std::string, OnePlayerRankingData>& GetAllFriend() const { return dicFriend; }
  std::vector<OnePlayerRankingData> GetAllFriendByList() const;
  std::vector<OnePlayerRankingData> GetDescFriendList() const;
  /// `rank` counts from 1.
  std::optional<OnePlayerRankingData> GetFriendInIndexRank(int rank) const;
  int GetMeRankInFriendLeaderBoard() const { return -1; }

  int64_t lastUpdate = 0;
  std::map<int, InfoInASong> dicSong;
  /// For callers to fill; the online service keeps its friends in `ListFriend`.
  OrderedMap<std::string, OnePlayerRankingData> dicFriend;
};

/// A row of a song's global board, and what the player uploads to it.
struct UserGlobalBySong {
  static void Reflect(Type<UserGlobalBySong>& type);

  std::string facebook_id;
  std::string facebook_name;
  int level = 0;
  int score = 0;
  int rank = 0;
  std::string country;
};

struct SongRankingGlobal {
  static void Reflect(Type<SongRankingGlobal>& type);

  int result_code = 0;
  int index_me = 0;
  std::optional<std::vector<UserGlobalBySong>> data;
};

}  // namespace tessaly::account
