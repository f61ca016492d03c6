// The rankings of `OnlineService`: friends, everybody, and each song.
#include <algorithm>

#include "account/cloud/parse_cloud_ctrl.h"
#include "account/cloud/record_links.h"
#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "core/bus/message_bus.h"
#include "core/net/geo_location_manager.h"
#include "state/constants/cloud_api.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

using core::MessageBus;
using core::MessageBusType;
using player::Record;
namespace CloudAPI = state::CloudAPI;

constexpr int kGlobalPageRows = 100;

/// Callers wait for the global page behind the indicator, and no message tells them of a failure.
void GiveUpGlobalPage() { ui::UIHost::Loading()->Hide(); }

}  // namespace

// Each condition that is not yet met ends the call. A missing cloud login is started with this
// same method as its callback, so the checks run again from the top afterwards. Data that is
// current is only announced, and a load already under way is left to finish.
void OnlineService::InitFriendRanking() {
  if (!FacebookManager::Instance()->IsLogin()) return;
  if (!IsLoginParseSucessed) return LoginParse({this, &OnlineService::InitFriendRanking});
  if (!IsNeedLoadFriendData) return MessageBus::Annouce({MessageBusType::UpdateFriendRanking});
  if (!_isLoadData) LoadFriends();
}

void OnlineService::OnFrame() {
  // The clock stands still during a song, during a load and while the data is current, so only
  // idle time counts towards the next load.
  if (!IsLoginParseSucessed || !IsNeedLoadFriendData || _isLoadData || state::Session().IsGamePlaying) return;
  if (_currentTime < INTERVAL_TIME_RELOAD_FRIEND) {
    _currentTime += Time::Delta();
  } else {
    LoadFriends();
  }
}

void OnlineService::LoadFriends() {
  // Set before the request, so that neither `OnFrame` nor `InitFriendRanking` starts a second one.
  // Each way out, reply or failure, has to pass through `EndFriendLoad`, or no friends would be
  // loaded again.
  _isLoadData = true;
  FacebookManager::Instance()->InitFriendFBList({this, &OnlineService::callbackGetFriendRankingData},
                                                {this, &OnlineService::EndFriendLoad});
}

void OnlineService::callbackGetFriendRankingData(const FBFriendQuery& friends) {
  // The player's own id goes in first, so the ranking includes the player and `MyRank` can find
  // them. Own id "a" with friends "b" and "c" asks for a, b, c; without friends the player is
  // still asked for.
  listStringFriend = {Record().facebook_id};
  for (const FBFriend& other : friends.data) listStringFriend.push_back(other.id);
  const auto fail = [this](const std::string&) {
    Log::Error("Error when try to get List Friend");
    EndFriendLoad();
  };
  ParseCloudCtrl::Instance()->ParseCloudFuntion(
      CloudAPI::QueryLevelRankFriendsInParse,
      {{state::KeyCloudAPI::KeyFriendID, Values(listStringFriend.begin(), listStringFriend.end())}},
      {this, &OnlineService::OnFriendRanking}, {this, fail});
}

void OnlineService::OnFriendRanking(const ValueMap& reply) {
  // Comes before the reply is read, so that an unreadable one ends the load as well.
  // `IsNeedLoadFriendData` is then left as it was, and `OnFrame` tries again after the interval.
  EndFriendLoad();
  std::optional<FriendRankingData> ranking = ReadReply<FriendRankingData>(reply);
  if (!ranking) return;

  // A reply without rows keeps the ones known; the ranking is still current, and said to be.
  if (ranking->data) {
    ListFriend.clear();
    for (auto& [id, row] : *ranking->data) ListFriend.push_back(std::move(row));
  }
  IsNeedLoadFriendData = false;
  // Highest `GetSum` first; equal sums keep the order they had.
  std::ranges::stable_sort(ListFriend, OnePlayerRankingComparerRank);
  // The song boards are brought up to date before the friend ranking is announced, so listeners to
  // that message find both current.
  UpdateNewRankingData(ListFriend);
  MessageBus::Annouce({MessageBusType::UpdateFriendRanking});
}

void OnlineService::EndFriendLoad() {
  _isLoadData = false;
  // After a failure too, or the clock would ask again every frame.
  _currentTime = 0;
}

// Counts from 1 and relies on `ListFriend` being sorted: a match at index 2 is place 3. Returns 0
// when the player is not in the list, as before the first load.
int OnlineService::MyRank() const {
  const auto me = std::ranges::find(ListFriend, Record().facebook_id, &OnePlayerRankingData::id);
  if (me != ListFriend.end()) return int(me - ListFriend.begin()) + 1;
  Log::Error("Error to find Your Rank");
  return 0;
}

// True means that a login or a page request was started and the caller may wait for it. False
// means that there is nothing to wait for: either nobody is logged in, or the page held is current
// and has just been announced.
bool OnlineService::InitGlobalRanking() {
  if (!FacebookManager::Instance()->IsLogin()) return false;
  if (!IsLoginParseSucessed) {
    // A stuck screen: a cloud login that fails would leave the caller's loading indicator up.
    LoginParse({this, &OnlineService::InitGlobalRanking}, GiveUpGlobalPage);
  } else if (IsNeedLoadGlobalData) {
    GetListGlobalPlayer(kGlobalPageRows, 0);
  } else {
    MessageBus::Annouce({MessageBusType::UpdateGlobalRanking});
    return false;
  }
  return true;
}

void OnlineService::GetListGlobalPlayer(int limit, int skipIndex) {
  // Paired with the decrement in `OnGlobalPage`, which handles the reply and, with an empty map,
  // the failure.
  ++globalRequests;
  // A stuck screen: without a failure handler, a call that fails would leave the caller's loading indicator up.
  ParseCloudCtrl::Instance()->ParseCloudFuntion(CloudAPI::GetGlobalRanking, GlobalPageParameters(limit, skipIndex),
                                                {this, &OnlineService::OnGlobalPage},
                                                {this, [this](const std::string&) { OnGlobalPage({}); }});
}

void OnlineService::OnGlobalPage(const ValueMap& reply) {
  --globalRequests;
  // A reply whose `data` is missing or not a list counts as a failure, not as an empty page.
  const bool hasRows = reply.contains("data") && reply.at("data").Peek<Values>();
  std::optional<GlobalRankingData> page = hasRows ? ReadReply<GlobalRankingData>(reply) : std::nullopt;
  // The page held before stays in place, and `IsNeedLoadGlobalData` is not cleared here.
  if (!page || !page->IsValid()) return GiveUpGlobalPage();

  for (int row = 0; row < std::ssize(page->data); ++row) {
    // Places count from 1 within the page: a match at row 4 gives 5. Without a match `index_me`
    // keeps what reading the reply left there.
    if (page->data[row].user_id == Record().facebook_id) page->index_me = row + 1;
  }
  IsNeedLoadGlobalData = false;
  globalRankingData = std::move(page);
  MessageBus::Annouce({MessageBusType::UpdateGlobalRanking});
}

void OnlineService::UpdateNewRankingData(const std::vector<OnePlayerRankingData>& friends) {
  // Results are merged into the boards, so a friend who is no longer in the list keeps the rows
  // added earlier. Sorting waits until all are merged, which spares a sort for each friend.
  for (const OnePlayerRankingData& row : friends) infoAllSong.AddResultsOf(row);
  RefreshRankingData();
  MessageBus::Annouce({MessageBusType::UpdateFriendSongRanking});
}

void OnlineService::RefreshRankingData() {
  for (auto& [songId, board] : infoAllSong.dicSong) {
    if (board.listPlayer.empty()) continue;
    // Has to come before `UpdateRankMe`, which takes the player's index in the list as the rank.
    board.Sort();
    board.UpdateRankMe(Record().facebook_id);
  }
  MessageBus::Annouce({MessageBusType::RefreshFriendSongRanking});
}

// Counts from 0, unlike `MyRank`: the leader has 0. A song without a board gives -1, as does a
// board on which `UpdateRankMe` did not find the player.
int OnlineService::GetRankMeBySong(int songId) const {
  const auto board = infoAllSong.dicSong.find(songId);
  return board == infoAllSong.dicSong.end() ? -1 : board->second.rankMe;
}

// Sends the player's own profile and score along with the question, with score 0 for a song that
// has no data. `onCompleteAction` gets `nullopt` when the call fails. The handlers hold a copy of
// it and use nothing of the service.
void OnlineService::GetSongGlobalRanking(int songId,
                                         Callback<const std::optional<SongRankingGlobal>&> onCompleteAction) {
  const player::PlayerDataModel& record = Record();
  const auto song = player::PlayerDataService::Instance()->GetPlayerSongData(songId);
  ParseCloudCtrl::Instance()->ParseCloudFuntion(
      CloudAPI::GetEachSongRanking,
      {{"song_id", songId},
       {"level", record.level},
       {"user_id", record.facebook_id},
       {"user_name", record.facebook_name},
       {"score", song ? song->score : 0}},
      Unowned([onCompleteAction](const ValueMap& reply) {
        onCompleteAction(ReadReply<SongRankingGlobal>(reply, OnMisfit::KeepsWhatWasRead));
      }),
      Unowned([onCompleteAction](const std::string&) { onCompleteAction(std::nullopt); }));
}

void OnlineService::UpdateBestScore(int songId, int score) {
  // A score of 0 or less is not sent.
  if (score < 1) return;
  const player::PlayerDataModel& record = Record();
  const UserGlobalBySong profile{record.facebook_id,
                                 record.facebook_name,
                                 record.level,
                                 score,
                                 0,
                                 core::GeoLocationManager::Instance()->FoundCountryCode()};
  // Sent without handlers, so the caller learns nothing of the outcome.
  ParseCloudCtrl::Instance()->ParseCloudFuntion(CloudAPI::SongScoreUpdate,
                                                {{"song_id", songId}, {"profile", ToJson(profile)}});
}

}  // namespace tessaly::account
