// The home screen: the top bar, and four layouts under a tab bar. It hears the bus for its layouts, also while a song
// plays, so that a later show has nothing to rebuild. docs/home.md is the map.
#pragma once

#include "ui/host/ui_host_base.h"

namespace tessaly {
class Image;
class Sprite;
}  // namespace tessaly
namespace tessaly::core {
struct Message;
}
namespace tessaly::ui {
class AnimScrollviewHorizontal;
}
namespace tessaly::progression {
struct SongModel;
}

namespace tessaly::home {

class InstrumentPanel;
class LayoutSongList;
class SongCatalog;
class SongSearch;

NAMED_ENUM(MenuLayout, Instrument, SongList, Search, Battle);

/// Shown with no argument it keeps its layout; its one argument is a `Layout`.
class UIMainMenu : public ui::UIHostScreen {
 public:
  using Layout = MenuLayout;

  static void Reflect(Type<UIMainMenu>& type);

  /// Back leads from any other layout to the songs.
  bool CanBackFunction() override;
  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHideComplete() override;
  bool IsClearMainScreenQueue() override { return true; }

  void OnInstrumentButtonClicked() { ChooseLayout(Layout::Instrument); }
  void OnSongListButtonClicked() { ChooseLayout(Layout::SongList); }
  void OnSearchButtonClicked();
  void OnBattleButtonClicked();
  void OnClickBattleQuickMode();
  void OnClickBattleCustomMode();
  void OnUserProfileButtonClicked();
  void OnFailed();

  /// Null for a song without a row, and before the first show.
  std::shared_ptr<progression::SongModel> GetSongModelFromId(int songId) const;

  Layout currentLayout = Layout::SongList;
  /// Both are empty until the first show.
  Ref<SongCatalog> catalog;
  Ref<LayoutSongList> layoutSongList;

 private:
  /// What belongs to one layout.
  struct Panel {
    Ref<CanvasGroup> group;
    Ref<ui::AnimScrollviewHorizontal> anim;
    Ref<Node> tab;
  };

  // The life of the screen, the top bar and the bus: ui_main_menu.cpp.
  void InitOnce();
  void InitAgain();
  void AbtestSkinSongList();
  void RegisterEvents();
  void InitPlayerData();
  void OnAllSongDataChanged();
  void OnUserLevelChanged();
  void OnNotifySongChange(const core::Message& message);
  void OnLoginFacebookSuccess();

  // The tab bar: ui_main_menu_layouts.cpp.
  Panel PanelOf(Layout layout) const;
  void ParkPanels();
  /// Answers whether it is another layout than before.
  bool ChooseLayout(Layout layout);
  void CheckLayout();
  void MoveActiveBar();
  void ReportPlacement() const;

  int LevelValue = 0;
  float ExpPercentValue = 0;
  int LiveValue = 0;
  int GoldValue = 0;
  int DiamondValue = 0;
  std::string InstrumentImageValue;
  std::string CountFreeDiamondValue;  ///< The videos left today and the daily cap: "3/5".
  int CountNewSong = 0;

  Ref<Node> layoutGame;
  Ref<CanvasGroup> Instrument, LayoutSearch, LayoutBattle, groupSonglist;
  Ref<ui::AnimScrollviewHorizontal> InstrumentAnim, SearchAnim, BattleAnim, SongListAnim;
  Ref<Node> InstrumentButton, SongListButton, SearchButton, ActiveBar;
  Ref<Node> centerPos, rightPos, leftPos, topPos, bottomPos;
  Ref<InstrumentPanel> instruments;
  Ref<SongSearch> search;
  Ref<Image> AvatarImg;

  std::shared_ptr<Sprite> originalAvatar;
  bool isInit = false;
};

}  // namespace tessaly::home
