// Celebrates the levels just reached. It is this dialog that pays them, and it offers the songs that they unlock.
#pragma once

#include "ui/host/ui_host_base.h"

namespace tessaly::progression {

/// Arguments: the levels as a `std::vector<int>`, and optionally true when they are the service's `cacheLvlRes`, which
/// the dialog then empties.
class UILevelUpPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UILevelUpPopup>& type);

  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHide() override;
  void OnClickCloseLevelUpPopup() { HideMe(); }

 private:
  void AddSongCards();
  void FitSongList();
  void TrackingPlayerLevel() const;
  bool HasSongs() const { return !listUnlockItem.empty(); }

  int CoinBonus = 0;
  int DiamondBonus = 0;
  int CurrentLevel = 0;

  Ref<Node> contentParent;
  /// The scrolling window around `contentParent`, made as high as the cards need within a limit.
  Ref<Node> songList;
  Ref<Node> SongItemTemplate;
  Ref<Node> particleObject;
  std::vector<int> listLevel;
  std::vector<Ref<Node>> listUnlockItem;
};

}  // namespace tessaly::progression
