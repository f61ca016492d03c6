// Rooms, players and live scores as plain records. Their field names are the keys of the JSON transport.
#pragma once

#include "platform/reflect/reflect.h"
#include "rooms/protocol/codes.h"

namespace tessaly::rooms {

struct ServerPlayerView {
  static void Reflect(Type<ServerPlayerView>& type);

  std::string sid;  ///< The server's own id for the player.
  std::string user_id;
  std::string user_name;
  int perfect = 0;
  int good = 0;
  int bad = 0;
  int score = 0;
  int game_status = 0;  ///< A `PLAYER_VIEW_STATUS`.
  bool need_sync = false;
  int64_t last_update = 0;
  std::string room_id;
  int win = 0;
  int lose = 0;
  int crown = 0;
  int level = 0;
  int elo = 0;
  std::string country;
};

struct RoomServerData {
  static void Reflect(Type<RoomServerData>& type);

  /// 1 when the room can be joined, else 0.
  int CompareWithStatus() const;
  /// "[Ada][Ben]"
  std::string toStringListUserName() const;

  std::string room_id;
  int unique_id = 0;  ///< The number by which players join a custom room.
  std::string room_name;
  int max_player = 0;
  int menber_count = 0;
  int status = 0;  ///< A `ROOM_STATUS`.
  std::string owner_room_id;
  int64_t last_update = 0;
  int time_auto_start = 0;
  int song_id = 0;
  bool need_sync = false;
  bool auto_mode = false;
  std::vector<ServerPlayerView> list_player_view;
};

/// What a score sync carries.
struct SyncDataView {
  static void Reflect(Type<SyncDataView>& type);

  int game_status = 0;
  int perfect = 0;
  int good = 0;
  int bad = 0;
  int score = 0;
};

/// The last score sync that this player sent.
struct SyncMeData {
  static void Reflect(Type<SyncMeData>& type);

  void Reset() { *this = {}; }
  bool operator==(const SyncMeData&) const = default;

  int perfect = 0;
  int good = 0;
  int bad = 0;
  int score = 0;
  int status = int(PLAYER_VIEW_STATUS::RUNNING);
};

/// Ranks by score, then by perfect taps, then by name; the greater comes first each time.
struct ComparePlayerWithScore {
  /// -1 when `a` ranks before `b`, 1 when after, else 0.
  static int Compare(const ServerPlayerView& a, const ServerPlayerView& b);
  bool operator()(const ServerPlayerView& a, const ServerPlayerView& b) const { return Compare(a, b) < 0; }
};

}  // namespace tessaly::rooms
