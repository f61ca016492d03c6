/*
 * Gives the room, player and score records their JSON keys, and holds the few rules that are
 * computed from them: whether a room can be joined, how its players are listed as text and how
 * players are ranked. The functions share no state and work only on the records they are given.
 */
#include "rooms/protocol/models.h"

#include "platform/base/text.h"

namespace tessaly::rooms {

void ServerPlayerView::Reflect(Type<ServerPlayerView>& type) {
  type.Field("sid", &ServerPlayerView::sid)
      .Field("user_id", &ServerPlayerView::user_id)
      .Field("user_name", &ServerPlayerView::user_name)
      .Field("perfect", &ServerPlayerView::perfect)
      .Field("good", &ServerPlayerView::good)
      .Field("bad", &ServerPlayerView::bad)
      .Field("score", &ServerPlayerView::score)
      .Field("game_status", &ServerPlayerView::game_status)
      .Field("need_sync", &ServerPlayerView::need_sync)
      .Field("last_update", &ServerPlayerView::last_update)
      .Field("room_id", &ServerPlayerView::room_id)
      .Field("win", &ServerPlayerView::win)
      .Field("lose", &ServerPlayerView::lose)
      .Field("crown", &ServerPlayerView::crown)
      .Field("level", &ServerPlayerView::level)
      .Field("elo", &ServerPlayerView::elo)
      .Field("country", &ServerPlayerView::country);
}

// "menber_count" is spelled as the field is, and the spelling is part of the JSON format.
// `list_player_view` nests whole players, whose keys come from `ServerPlayerView::Reflect`.
void RoomServerData::Reflect(Type<RoomServerData>& type) {
  type.Field("room_id", &RoomServerData::room_id)
      .Field("unique_id", &RoomServerData::unique_id)
      .Field("room_name", &RoomServerData::room_name)
      .Field("max_player", &RoomServerData::max_player)
      .Field("menber_count", &RoomServerData::menber_count)
      .Field("status", &RoomServerData::status)
      .Field("owner_room_id", &RoomServerData::owner_room_id)
      .Field("last_update", &RoomServerData::last_update)
      .Field("time_auto_start", &RoomServerData::time_auto_start)
      .Field("song_id", &RoomServerData::song_id)
      .Field("need_sync", &RoomServerData::need_sync)
      .Field("auto_mode", &RoomServerData::auto_mode)
      .Field("list_player_view", &RoomServerData::list_player_view);
}

void SyncDataView::Reflect(Type<SyncDataView>& type) {
  type.Field("game_status", &SyncDataView::game_status)
      .Field("perfect", &SyncDataView::perfect)
      .Field("good", &SyncDataView::good)
      .Field("bad", &SyncDataView::bad)
      .Field("score", &SyncDataView::score);
}

// The state is called "status" here but "game_status" in `SyncDataView`, so the two records are
// not interchangeable as JSON.
void SyncMeData::Reflect(Type<SyncMeData>& type) {
  type.Field("perfect", &SyncMeData::perfect)
      .Field("good", &SyncMeData::good)
      .Field("bad", &SyncMeData::bad)
      .Field("score", &SyncMeData::score)
      .Field("status", &SyncMeData::status);
}

// Needs both a fitting status and a free place. With `max_player` 4, an open room of 3 gives 1 and
// one of 4 gives 0. A default record gives 0, since 0 < 0 is false.
int RoomServerData::CompareWithStatus() const {
  const bool takesPlayers = status == int(ROOM_STATUS::OPEN) || status == int(ROOM_STATUS::WAITING_REPLAY);
  return takesPlayers && menber_count < max_player;
}

std::string RoomServerData::toStringListUserName() const {
  std::string names;
  for (const ServerPlayerView& player : list_player_view) names += "[" + player.user_name + "]";
  return names;
}

// Compares instead of subtracting, so extreme scores cannot overflow. Full ties give 0, which
// makes `operator()` false both ways, as sorting requires.
int ComparePlayerWithScore::Compare(const ServerPlayerView& a, const ServerPlayerView& b) {
  if (a.score != b.score) return a.score > b.score ? -1 : 1;
  if (a.perfect != b.perfect) return a.perfect > b.perfect ? -1 : 1;
  const int byName = Collate(a.user_name, b.user_name);
  // Turns the collation round: if "Ada" collates before "Ben", `byName` is negative and the result
  // is 1, so Ada ranks after Ben.
  return (byName < 0) - (byName > 0);
}

}  // namespace tessaly::rooms
