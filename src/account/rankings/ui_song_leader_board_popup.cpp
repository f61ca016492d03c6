/*
 * Shows the rows of one song in a friend tab and a global tab. Opening the popup, clicking a tab
 * and a friend ranking update all lead to `InitData`, which does nothing without a Facebook login
 * and otherwise fills the open tab if its reload flag is still set. Friends are copied at once
 * from the board the service holds, while global rows come through a coroutine that waits for the
 * service. The login and the global fetch share one loading indicator, so `OnHide` checks for both
 * before it takes the indicator down.
 */
#include "account/rankings/ui_song_leader_board_popup.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "account/texts.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::account {
namespace {

using core::MessageBus;
using core::MessageBusType;
using ui::UIHost;
using Self = UISongLeaderBoardPopup;

// The rank is passed separately because the row has none: friends get their place in the sorted
// list, global rows the rank that came with them.
std::shared_ptr<SongRankingModel> ModelOf(const InfoPlayerInSong& row, int rank, bool isShowLevel) {
  auto model = std::make_shared<SongRankingModel>();
  model->RankValue = rank;
  model->UserNameValue = row.player_name;
  model->AvatarUrlValue = ProfilePictureUrl(row.player_id);
  model->LevelValue = row.level;
  model->CrownValue = row.crown;
  model->StarValue = row.star;
  model->ScoreValue = row.score;
  // A friend with 2 crowns gets `kCrowns` and one with 0 gets `kStars`; with `isShowLevel` set,
  // crowns don't count and the result is `kLevel`.
  model->StatusValue = SongRankingModel::GetStatus(row, isShowLevel);
  return model;
}

void ShowRows(Node& list) { list.Get<ui::ObservableSuperListBinder>()->InitListView(); }

}  // namespace

REGISTER_CLASS(SongRankingModel);
REGISTER_CLASS(SongRankingModule);
REGISTER_CLASS(UISongLeaderBoardPopup);

void SongRankingModel::Reflect(Type<SongRankingModel>& type) {
  using Row = SongRankingModel;
  type.Base<ObservableModel>();
  type.Property("RankValue", &Row::RankValue).Property("UserNameValue", &Row::UserNameValue);
  type.Property("AvatarUrlValue", &Row::AvatarUrlValue).Property("LevelValue", &Row::LevelValue);
  type.Property("CrownValue", &Row::CrownValue).Property("StarValue", &Row::StarValue);
  type.Property("ScoreValue", &Row::ScoreValue).Property("StatusValue", &Row::StatusValue);
}

void UISongLeaderBoardPopup::Reflect(Type<Self>& type) {
  type.Base<UIHostDialog>().Field("friendList", &Self::friendList).Field("globalList", &Self::globalList);
  type.Property("SongNameValue", &Self::SongNameValue).Property("IsLoginFacebook", &Self::IsLoginFacebook);
  type.Property("FriendTabNameValue", &Self::FriendTabNameValue);
  type.Property("GlobalTabNameValue", &Self::GlobalTabNameValue).Property("TabStatus", &Self::TabStatus);
  type.Property("SongFriendRankingList", &Self::SongFriendRankingList);
  type.Property("SongGlobalRankingList", &Self::SongGlobalRankingList);
  type.Property("ListState", [](Self& self) { return int(self.ListState()); });
  type.Method("OnFriendTabButtonClicked", &Self::OnFriendTabButtonClicked);
  type.Method("OnGlobalTabButtonClicked", &Self::OnGlobalTabButtonClicked);
  type.Method("LoginFacebookButtonClicked", &Self::LoginFacebookButtonClicked);
  type.Method("OnBackButtonClicked", &Self::OnBackButtonClicked);
}

void UISongLeaderBoardPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  MessageBus::Subscribe(MessageBusType::FacebookLoginFailed, {this, &Self::OnFacebookLoginFailed});
  MessageBus::Subscribe(MessageBusType::UpdateFriendSongRanking, {this, &Self::OnUpdateFriendSongRanking});
  // A data conflict shares the handler of a failed login, since either one has to take the loading
  // indicator down.
  MessageBus::Subscribe(MessageBusType::LoginParseConflictData, {this, &Self::OnFacebookLoginFailed});
  OnlineService::Instance()->OnLoginEnded.Add(this, &Self::OnLoginEnded);

  _songId = args.at(0).As<int>();
  // Flags and lists are reset before the tab is opened below, because that call may fill the
  // friend list right away. Otherwise rows of the previous song could stay.
  _isReloadFriendRanking = _isReloadGlobalRanking = true;
  SongFriendRankingList.Clear();
  SongGlobalRankingList.Clear();
  Set(SongNameValue, args.at(1).ToText());
  Set(IsLoginFacebook, FacebookManager::Instance()->IsLogin());
  OnFriendTabButtonClicked();
}

void UISongLeaderBoardPopup::OnHide() {
  UIHostDialog::OnHide();
  MessageBus::Unsubscribe(MessageBusType::FacebookLoginFailed, {this, &Self::OnFacebookLoginFailed});
  MessageBus::Unsubscribe(MessageBusType::UpdateFriendSongRanking, {this, &Self::OnUpdateFriendSongRanking});
  MessageBus::Unsubscribe(MessageBusType::LoginParseConflictData, {this, &Self::OnFacebookLoginFailed});
  OnlineService::Instance()->OnLoginEnded.RemoveAll(this);
  // Kept against a stuck screen: once closed, this hears of nothing that would take its spinner down.
  if (std::exchange(awaitsLogin, false) || globalFetch.IsRunning()) UIHost::Loading()->Hide();
  globalFetch.Stop();
}

void UISongLeaderBoardPopup::OnFrame() {
  // A load that fails sends no message.
  if (IsActive()) OnPropertyChanged("ListState");
}

// A running global fetch is passed as if there were rows, so the tab doesn't count as empty while
// `FetchGlobal` shows the loading indicator.
BoardState UISongLeaderBoardPopup::ListState() const {
  return _tabType == TabType::FRIEND
             ? StateOfBoard(!SongFriendRankingList.IsEmpty(), OnlineService::Instance()->IsLoadingRankings())
             : StateOfBoard(!SongGlobalRankingList.IsEmpty() || globalFetch.IsRunning(), false);
}

// The tab is stored first because `InitData` and `ListState` both read it, and the list state is
// announced last, after a possible fill.
void UISongLeaderBoardPopup::ShowTab(TabType tab) {
  _tabType = tab;
  Set(FriendTabNameValue, TabLabel(TextId::FriendTab, tab == TabType::FRIEND));
  Set(GlobalTabNameValue, TabLabel(TextId::GlobalTab, tab == TabType::GLOBAL));
  Set(TabStatus, int(tab));
  InitData();
  OnPropertyChanged("ListState");
}

void UISongLeaderBoardPopup::InitData() {
  // The reload flags stay set without a login, so the update that follows a login can still fill
  // the tab.
  if (!FacebookManager::Instance()->IsLogin()) return;
  if (_tabType == TabType::FRIEND) {
    if (_isReloadFriendRanking) FillFriends();
  } else if (_isReloadGlobalRanking && globalFetch.IsDone()) {
    // A second click during a fetch starts no other one. The flag falls only when rows arrive, so
    // after a failed fetch the next click on the tab tries again.
    globalFetch = StartRoutine(FetchGlobal());
  }
}

void UISongLeaderBoardPopup::FillFriends() {
  OnlineService& online = *OnlineService::Instance();
  SongFriendRankingList.Clear();
  for (const InfoPlayerInSong& row : online.InfoAllSong().GetListPlayerBySongId(_songId)) {
    // The board is already sorted, so the place is the rank. Two friends with equal results still
    // get different ranks, such as 3 and 4.
    SongFriendRankingList.Add(ModelOf(row, SongFriendRankingList.Count() + 1, false));
  }
  ShowRows(*friendList);
  _isReloadFriendRanking = false;
}

Routine UISongLeaderBoardPopup::FetchGlobal() {
  UIHost::Loading()->Show();
  const Answer<std::optional<SongRankingGlobal>> answer;
  OnlineService::Instance()->GetSongGlobalRanking(_songId, answer.Receiver());
  co_await answer;
  // Kept against a stuck screen: a fetch that fails or brings no rows takes the indicator down too.
  UIHost::Loading()->Hide();
  // Both the ranking and its `data` may be missing, and then the list and its reload flag stay
  // untouched.
  if (const std::optional<SongRankingGlobal>& ranking = *answer; ranking && ranking->data) FillGlobal(*ranking->data);
}

// Adds without clearing: `OnShow` has emptied the list, and the reload flag lets through one fill
// for each show.
void UISongLeaderBoardPopup::FillGlobal(const std::vector<UserGlobalBySong>& rows) {
  for (const UserGlobalBySong& row : rows) {
    // A score of 0 is kept. A skipped row leaves a gap, as ranks aren't counted anew: with ranks
    // 1, 2 and 3 and a score of -1 in the second, the list shows 1 and 3.
    if (row.score < 0) continue;
    // Crowns and stars stay 0 because a global row carries neither; the level is shown instead.
    SongGlobalRankingList.Add(ModelOf(
        {.player_id = row.facebook_id, .player_name = row.facebook_name, .score = row.score, .level = row.level},
        row.rank, true));
  }
  ShowRows(*globalList);
  _isReloadGlobalRanking = false;
}

void UISongLeaderBoardPopup::LoginFacebookButtonClicked() {
  // Tells `OnHide` that the indicator shown here is still up if the popup closes before the login
  // ends.
  awaitsLogin = true;
  UIHost::Loading()->Show();
  OnlineService& online = *OnlineService::Instance();
  // `OnLoginEnded` tests the same setting to decide whether to ask for the friends, so the two
  // conditions must be changed together.
  state::RemoteConfigs().ULS == 0 ? online.LoginFacebook()
                                  : online.LoginProvider(Provider::Facebook, "leaderboard_popup");
}

// Kept against a stuck screen: the providers' road brings no ranking update by itself, so the end of the attempt takes
// the indicator down and asks for the friends, which logs in to the cloud first.
void UISongLeaderBoardPopup::OnLoginEnded() {
  awaitsLogin = false;
  UIHost::Loading()->Hide();
  // Read anew, since the attempt may also have ended without a login.
  Set(IsLoginFacebook, FacebookManager::Instance()->IsLogin());
  // The older road has been to the cloud already.
  if (state::RemoteConfigs().ULS != 0) OnlineService::Instance()->InitFriendRanking();
}

void UISongLeaderBoardPopup::OnFacebookLoginFailed(const core::Message&) { UIHost::Loading()->Hide(); }

void UISongLeaderBoardPopup::OnUpdateFriendSongRanking(const core::Message&) {
  // On the global tab the indicator may belong to a running `FetchGlobal`, which takes it down
  // itself.
  if (_tabType == TabType::FRIEND) UIHost::Loading()->Hide();
  Set(IsLoginFacebook, FacebookManager::Instance()->IsLogin());
  InitData();
}

}  // namespace tessaly::account
