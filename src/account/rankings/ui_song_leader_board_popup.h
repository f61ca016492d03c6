// The leaderboard of one song, among friends and among everybody. Without a login it offers one.
#pragma once

#include "account/rankings/ranking_module.h"
#include "account/rankings/song_ranking.h"
#include "core/bus/message_bus.h"
#include "ui/binding/observable_list.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::account {

struct SongRankingModel : ui::ObservableModel {
  /// What a row shows beside the score.
  enum Status { kStars, kCrowns, kLevel };

  static void Reflect(Type<SongRankingModel>& type);
  static Status GetStatus(const InfoPlayerInSong& row, bool isShowLevel) {
    return isShowLevel ? kLevel : row.crown > 0 ? kCrowns : kStars;
  }

  int RankValue = 0;
  std::string UserNameValue;
  std::string AvatarUrlValue;
  int LevelValue = 0;
  int CrownValue = 0;
  int StarValue = 0;
  int ScoreValue = 0;
  int StatusValue = kStars;
};

class SongRankingModule : public ui::UIHostModule<SongRankingModel> {};

enum class TabType { FRIEND, GLOBAL };

/// Its arguments are the song's id and name. Each tab is filled at most once for each show.
class UISongLeaderBoardPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UISongLeaderBoardPopup>& type);

  void OnShow(const Values& args) override;
  void OnHide() override;

  void OnFriendTabButtonClicked() { ShowTab(TabType::FRIEND); }
  void OnGlobalTabButtonClicked() { ShowTab(TabType::GLOBAL); }
  void LoginFacebookButtonClicked();
  void OnBackButtonClicked() { HideMe(); }

 private:
  void OnFrame() override;

  void ShowTab(TabType tab);
  void InitData();
  void FillFriends();
  Routine FetchGlobal();
  void FillGlobal(const std::vector<UserGlobalBySong>& rows);
  void OnFacebookLoginFailed(const core::Message&);
  void OnUpdateFriendSongRanking(const core::Message&);
  void OnLoginEnded();
  BoardState ListState() const;

  std::string SongNameValue;
  std::string FriendTabNameValue;
  std::string GlobalTabNameValue;
  int TabStatus = 0;
  bool IsLoginFacebook = false;
  ui::ObservableList<SongRankingModel> SongFriendRankingList, SongGlobalRankingList;
  Ref<Node> friendList, globalList;

  int _songId = 0;
  TabType _tabType = TabType::FRIEND;
  bool _isReloadFriendRanking = false;
  bool _isReloadGlobalRanking = false;
  /// The global fetch that is under way; only its answer counts.
  RoutineHandle globalFetch;
  bool awaitsLogin = false;
};

}  // namespace tessaly::account
