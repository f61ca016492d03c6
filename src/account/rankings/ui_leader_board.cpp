/*
 * Fills the friend list, the global list and the player's own row from what `OnlineService` holds,
 * and refills a list when the message bus announces new rankings. `OnShow` fills both lists before
 * it subscribes, and `OnHide` drops the same two subscriptions. A tab click switches the view and
 * asks the service for data, but leaves the rows to the update handlers. `RefreshMyRank` reads the
 * ranks that `GetFriendData` and `GetGlobalData` leave behind, so it has to run after them.
 */
#include "account/rankings/ui_leader_board.h"

#include "account/cloud/parse_cloud_ctrl.h"
#include "account/cloud/record_links.h"
#include "account/online_service.h"
#include "account/texts.h"
#include "platform/storage/preferences.h"
#include "state/constants/cloud_api.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::account {
namespace {

using core::MessageBus;
using core::MessageBusType;

template <class Row>
void Fill(ui::ObservableList<RankingModel>& list, const std::vector<Row>& rows, Node& view) {
  // Clearing comes first because each row's place is taken from the list's length: the first row
  // meets an empty list and gets 1, the third meets two rows and gets 3.
  list.Clear();
  for (const Row& row : rows) list.Add(RankingModule::convertRankingData(row, list.Count() + 1));
  view.Get<ui::ObservableSuperListBinder>()->InitListView();
}

}  // namespace

REGISTER_CLASS(UILeaderBoard);

void UILeaderBoard::Reflect(Type<UILeaderBoard>& type) {
  using Self = UILeaderBoard;
  type.Base<UIHostDialog>().Field("MyRankingModel", &Self::MyRankingModel);
  type.Field("FriendBtn", &Self::FriendBtn).Field("GlobalBtn", &Self::GlobalBtn);
  type.Field("btnFriendText", &Self::btnFriendText).Field("btnGlobalText", &Self::btnGlobalText);
  type.Field("FriendScrollview", &Self::FriendScrollview).Field("GlobalScrollview", &Self::GlobalScrollview);
  type.Field("ParticleEffect", &Self::ParticleEffect);
  type.Property("ListFriendRanking", &Self::ListFriendRanking).Property("ListGlobalRanking", &Self::ListGlobalRanking);
  // `TabStatus` and `ListState` are worked out when read and have no setter, so a change in them
  // has to be announced with `OnPropertyChanged`.
  type.Property("TabStatus", [](Self& self) { return int(self.currentList); });
  type.Property("ListState", [](Self& self) { return int(self.ListState()); });
  type.Method("OnClickShowFriendList", &Self::OnClickShowFriendList);
  type.Method("OnClickShowGlobalList", &Self::OnClickShowGlobalList).Method("OnClickBack", &Self::OnClickBack);
}

void UILeaderBoard::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  // Each show starts on the friend tab, whichever was open before. `RefreshMyRank` reads this, so
  // it is set first.
  currentList = ListLeaderboard::Friend;
  GetFriendData();
  GetGlobalData();
  RefreshMyRank();
  MessageBus::Subscribe(MessageBusType::UpdateFriendRanking, {this, &UILeaderBoard::OnUpdateRankingData});
  MessageBus::Subscribe(MessageBusType::UpdateGlobalRanking, {this, &UILeaderBoard::OnUpdateGlobalRanking});
}

void UILeaderBoard::OnShowComplete() {
  UIHostDialog::OnShowComplete();
  ParticleEffect->SetActive(true);
}

void UILeaderBoard::OnHide() {
  UIHostDialog::OnHide();
  MessageBus::Unsubscribe(MessageBusType::UpdateFriendRanking, {this, &UILeaderBoard::OnUpdateRankingData});
  MessageBus::Unsubscribe(MessageBusType::UpdateGlobalRanking, {this, &UILeaderBoard::OnUpdateGlobalRanking});
}

void UILeaderBoard::OnHideComplete() {
  UIHostDialog::OnHideComplete();
  ParticleEffect->SetActive(false);
}

void UILeaderBoard::OnFrame() {
  // A load that fails sends no message.
  if (IsActive()) OnPropertyChanged("ListState");
}

// Judges the open tab's list only. The loading flag belongs to the service, so the answer can
// change without any call to this screen.
BoardState UILeaderBoard::ListState() const {
  const auto& list = currentList == ListLeaderboard::Friend ? ListFriendRanking : ListGlobalRanking;
  return StateOfBoard(!list.IsEmpty(), OnlineService::Instance()->IsLoadingRankings());
}

void UILeaderBoard::OnClickShowFriendList() {
  currentList = ListLeaderboard::Friend;
  OnlineService::Instance()->InitFriendRanking();
  // Switches the tab at once with the rows already held; it doesn't depend on the request having
  // been answered.
  RefreshMyRank();
}

void UILeaderBoard::OnClickShowGlobalList() {
  currentList = ListLeaderboard::Global;
  OnlineService::Instance()->InitGlobalRanking();
  RefreshMyRank();
}

void UILeaderBoard::OnUpdateRankingData(const core::Message&) {
  GetFriendData();
  RefreshMyRank();
}

void UILeaderBoard::OnUpdateGlobalRanking(const core::Message&) {
  GetGlobalData();
  RefreshMyRank();
}

void UILeaderBoard::GetFriendData() {
  Fill(ListFriendRanking, OnlineService::Instance()->GetListFriend(), *FriendScrollview);
  // Back to 0 before the search, so a player who is missing from the new list doesn't keep an
  // earlier place.
  MyRankWithFriend = 0;
  for (const auto& row : ListFriendRanking) {
    if (row->FacebookID == player::Record().facebook_id) MyRankWithFriend = row->Ranking;
  }
}

void UILeaderBoard::GetGlobalData() {
  const std::optional<GlobalRankingData>& page = OnlineService::Instance()->GetGlobalRankingData();
  // No page yet counts as an empty list. The player's own rank comes with the page and isn't
  // searched for, unlike among friends.
  Fill(ListGlobalRanking, page ? page->data : std::vector<GlobalRankingPlayer>(), *GlobalScrollview);
  if (page) MyRankWithGlobal = page->index_me;
}

void UILeaderBoard::RefreshMyRank() {
  const bool friends = currentList == ListLeaderboard::Friend;
  // The open tab's button is disabled, so only the other tab can be chosen.
  FriendBtn->interactable = !friends;
  GlobalBtn->interactable = friends;
  btnFriendText->SetText(TabLabel(TextId::FriendTab, friends));
  btnGlobalText->SetText(TabLabel(TextId::GlobalTab, !friends));
  FriendScrollview->SetActive(friends);
  GlobalScrollview->SetActive(!friends);
  OnPropertyChanged("TabStatus");
  OnPropertyChanged("ListState");

  const player::PlayerDataModel& record = player::Record();
  // The row's own model is changed in place and handed back once all its fields are set.
  const std::shared_ptr<RankingModel> me = MyRankingModel->DataInstance();
  me->UserName = record.facebook_name;
  me->FacebookID = record.facebook_id;
  me->TotalCrown = record.GetTotalCrowns();
  me->Level = record.level;
  me->Ranking = friends ? MyRankWithFriend : MyRankWithGlobal;
  MyRankingModel->SetDataInstance(me);
}

void UILeaderBoard::GetGlobalRankingData(bool isUpdateNew, int limit, int skipIndex,
                                         tessaly::Callback<const GlobalRankingData&> callback) {
  // A page kept from an earlier call is handed over before this returns. `limit` and `skipIndex`
  // matter only when a request goes out.
  if (globalRankingData && !isUpdateNew) return callback(*globalRankingData);
  const auto keep = [this, callback](const ValueMap& reply) {
    std::optional<GlobalRankingData> page = ReadReply<GlobalRankingData>(reply);
    // An unreadable or invalid reply ends here: the callback isn't called, and the stored text and
    // the earlier page stay as they were.
    if (!page || !page->IsValid()) return;
    Preferences::SetString("GlobalRankingData2", ToJson(reply));
    globalRankingData = std::move(page);
    // The callback gets a reference to the member, which the next valid reply overwrites, so a
    // caller that needs the page for longer must copy it.
    callback(*globalRankingData);
  };
  ParseCloudCtrl::Instance()->ParseCloudFuntion(state::CloudAPI::GetGlobalRanking,
                                                GlobalPageParameters(limit, skipIndex), {this, keep});
}

}  // namespace tessaly::account
