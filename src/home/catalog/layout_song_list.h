// The catalog's pager: a strip of tabs over an endless row of pages. Every page shows the same flat list of all tabs
// and is merely scrolled to its own, so a player can also scroll down from one tab into the next.
#pragma once

#include "home/catalog/tabs.h"
#include "home/tables/config_song_tab.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "ui/binding/observable_list.h"

namespace tessaly::home {

class SongModule;
class VerticalListSong;

/// A "tab" is a position in the strip, a "row" an index of `songItems`, and a "page" an index of the endless list.
class LayoutSongList : public ui::ViewModelBehaviour {
 public:
  static void Reflect(Type<LayoutSongList>& type);

  /// Makes the tabs. The pages wait for `SetTabIndexes`.
  void Init();
  /// Takes the header row of each tab followed by the number of rows, and shows the default tab.
  void SetTabIndexes(std::vector<int> headerRows);
  /// Moves the header rows behind a tab, after `add` rows came into it or left it.
  void RecalculateIndex(int tabId, int add);
  /// Takes the first showing of a model out of a tab.
  void RemoveRow(int tab, const ui::ObservableModel& model);

  /// Scrolls the current page to a row, and highlights the row's tab.
  void JumpToIndex(int row);
  /// To the song chosen last, or else the first of the default tab.
  void JumpToLastSong();
  /// A tap on a tab: its page comes at once, at its first song.
  void JumpTab(int tab);
  /// Moves the highlight alone.
  void ToggleTab(int tab);
  void ForceDefaultTab();
  /// Puts that tab at the left edge of the strip.
  void JumpTabToIndex(int tab);
  /// Lets the highlight follow a page that has just been asked for a row.
  void UpdateTabPosWhileSroll(const VerticalListSong& page, int row);
  /// For a moment, taps on tabs and vertical scrolling leave the highlight alone.
  void DelayAnimSong() { HoldFor(delayAllAnim); }

  void UpdateTapName();
  void UpdateLocalization() { UpdateTapName(); }

  const std::vector<ConfigSongTabModel>& Tabs() const { return configSongTab->tabs; }
  int DefaultTab() const { return defaultTab; }
  int CurrentTab() const { return curTap; }
  /// The position of a tab; for an unknown id, the configured default id.
  int getRealIndex(int tabId) const;
  int GetTabIndex(int tabId) const { return tabIndexes.at(getRealIndex(tabId)); }
  /// Null, and "songlist", for a row that no tab holds.
  const ConfigSongTabModel* GetTabModelWithIdx(int row) const;
  std::string GetTabNameWithIdx(int row) const;

  Ref<Node> SongRowTemplate() const;

  /// Each tab in turn: its header and then its rows.
  ui::ObservableList<ui::ObservableModel> songItems;

 private:
  /// The highlight follows only once the list is this many rows into another tab.
  static constexpr int ITEM_PADDING = 4;
  // Seconds.
  static constexpr float tabAnim = 0.15f;
  static constexpr float delayAllAnim = 0.5f;

  void OnCreated() override;

  // The strip: layout_song_list.cpp.
  void CreateToggles();
  int TabCount() const { return int(listTap.size()); }
  bool HasTab(int tab) const { return tab >= 0 && tab < TabCount(); }
  int TabOfRow(int row) const;
  void Highlight(int tab);
  void CalculateTabPosition();
  void HoldFor(float seconds);
  Routine Release(float seconds);
  void FindSuggestionTab();
  void JumpSuggestionTab();
  void MarkSuggestionsSeen();

  // The pages: layout_song_list_pages.cpp.
  void CreateSonglist();
  Ref<ListItem> OnGetItemByIndex(int page);
  int TabOfPage(int page) const { return Wrap(curTap + page - currentListIndex, TabCount()); }
  void BeganDragAction();
  void EndDragAction();
  void SnapNearest(ListItem& page);
  void FinishSnap(ListItem& page);

  Ref<TabTemplateHandler> tabTemplate;
  Ref<Node> subpanel;
  Ref<ToggleGroup> group;
  Ref<RecyclingList> horizonList;
  Ref<SongModule> songModelTemplate;

  std::shared_ptr<const ConfigSongTab> configSongTab;
  std::vector<Ref<TabTemplateHandler>> listTap;
  /// The tab of suggested songs, for a player in that test.
  Ref<TabTemplateHandler> tabSuggestion;
  std::vector<int> tabIndexes;
  Ref<VerticalListSong> currentSongList;
  float tabWidth = 320;
  int defaultTab = 0;
  int curTap = 0;
  int currentListIndex = 0;  ///< The page in view.
  int lastIndex = 0;         ///< The row asked for last, which tells the direction of the scrolling.

  bool isScrollingAnim = false;  ///< Busy: a page is moving or has just moved.
  RoutineHandle release;
  bool updateSidePos = false;  ///< The highlight has moved, and the pages to either side have not followed yet.
  bool isJumping = false;      ///< The next page asked for is that of a tapped tab.
};

}  // namespace tessaly::home
