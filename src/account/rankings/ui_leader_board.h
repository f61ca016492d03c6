// The friend and global rankings in two tabs, over the player's own row. It shows what `OnlineService` holds, and asks
// for more only when a tab is tapped.
#pragma once

#include "account/rankings/ranking_module.h"
#include "core/bus/message_bus.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/label.h"
#include "ui/binding/observable_list.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::account {

enum class ListLeaderboard { Friend, Global };

class UILeaderBoard : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UILeaderBoard>& type);

  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHide() override;
  void OnHideComplete() override;

  void OnClickShowFriendList();
  void OnClickShowGlobalList();
  void OnClickBack() { HideMe(); }

  /// A page of the screen's own, apart from the service's. Only a valid page is handed over.
  void GetGlobalRankingData(bool isUpdateNew, int limit, int skipIndex,
                            tessaly::Callback<const GlobalRankingData&> callback);

 private:
  void OnFrame() override;

  void OnUpdateRankingData(const core::Message&);
  void OnUpdateGlobalRanking(const core::Message&);
  void GetFriendData();
  void GetGlobalData();
  void RefreshMyRank();
  BoardState ListState() const;

  ListLeaderboard currentList = ListLeaderboard::Friend;
  ui::ObservableList<RankingModel> ListFriendRanking, ListGlobalRanking;
  int MyRankWithFriend = 0;
  int MyRankWithGlobal = 0;
  std::optional<GlobalRankingData> globalRankingData;

  Ref<RankingModule> MyRankingModel;
  Ref<Button> FriendBtn, GlobalBtn;
  Ref<Label> btnFriendText, btnGlobalText;
  Ref<Node> FriendScrollview, GlobalScrollview, ParticleEffect;
};

}  // namespace tessaly::account
