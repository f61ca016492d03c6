/*
 * Runs the strip of tabs and keeps its highlight in step with the rows that the pages show. Init
 * builds one toggle per configured tab and then the pager; the song rows arrive later through
 * SetTabIndexes. From then on tabIndexes holds each tab's header row plus the total row count as
 * an end mark, and the lookups between rows and tabs rest on it. Taps, scrolling and jumps meet in
 * Highlight, which sets curTap, while isScrollingAnim keeps them from working against each other.
 */
#include "home/catalog/layout_song_list.h"

#include <algorithm>

#include "core/bus/lasting_messages.h"
#include "core/localization/localization_manager.h"
#include "home/catalog/song_module.h"
#include "home/intro/song_suggestion_controller.h"
#include "platform/animation/tween.h"
#include "platform/scene/templates.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::home {

using core::LocalizationManager;

REGISTER_CLASS(LayoutSongList);

void LayoutSongList::Reflect(Type<LayoutSongList>& type) {
  type.Base<ViewModelBehaviour>()
      .Property("songItems", &LayoutSongList::songItems)
      .Field("tabTemplate", &LayoutSongList::tabTemplate)
      .Field("subpanel", &LayoutSongList::subpanel)
      .Field("group", &LayoutSongList::group)
      .Field("horizonList", &LayoutSongList::horizonList)
      .Field("songModelTemplate", &LayoutSongList::songModelTemplate);
}

void LayoutSongList::OnCreated() {
  songModelTemplate->Init();
  if (state::Configs().EnableSong6Star) songModelTemplate->Init6StarAbtest();
  core::OnLastingMessage(core::MessageBusType::TrySongSuggestion, this, &LayoutSongList::JumpSuggestionTab);
}

Ref<Node> LayoutSongList::SongRowTemplate() const { return &songModelTemplate->GetNode(); }

void LayoutSongList::Init() {
  configSongTab = state::GameManager::Instance()->songTab;
  // Has to come before the default tab is looked up, because HasTab counts the toggles made here.
  CreateToggles();
  defaultTab = getRealIndex(configSongTab->defaultTab);
  // getRealIndex hands an unknown default id back as it is, so it may lie outside the strip: 9
  // among five tabs ends as tab 0.
  if (!HasTab(defaultTab)) {
    Log::Warning("The default tab {} is not among the catalog's tabs", defaultTab);
    defaultTab = 0;
  }
  // Asked again because with no tabs configured even 0 is out of range.
  if (HasTab(defaultTab)) Highlight(defaultTab);
  CreateSonglist();
  DelayAnimSong();
}

void LayoutSongList::CreateToggles() {
  for (const ConfigSongTabModel& tab : Tabs()) {
    // Read before the new toggle joins listTap, so it is that toggle's own index; with tabs 320
    // wide the third gets position 2 and stands at 640.
    const int position = TabCount();
    const Ref<TabTemplateHandler> handler = listTap.emplace_back(Clone(tabTemplate, subpanel));
    Node& node = handler->GetNode();
    node.SetName(tab.name);
    node.SetActive(true);
    tabWidth = ui::RectTransformExtensions::GetWidth(node);
    node.place.position = {tabWidth * float(position), 0};
    handler->toggle->SetGroup(group);
    // The callback drops its bool because JumpTab asks the toggle itself, and so ignores the
    // notice from a tab being switched off.
    handler->SetName(LocalizationManager::GetTextByID(tab.idLocalization),
                     {this, [this, position](bool) { JumpTab(position); }});
  }
  ui::RectTransformExtensions::SetWidth(*subpanel, tabWidth * float(TabCount()));
  FindSuggestionTab();
}

void LayoutSongList::FindSuggestionTab() {
  const SongSuggestionController& suggestions = *SongSuggestionController::Instance();
  const bool inTest = state::AbtestController::Instance()->IsIn(state::ABName::AB_TEST_SONG_SUGGESTION);
  const int tab = state::Configs().songSuggestTabIndex;
  // When this returns, tabSuggestion stays null, which MarkSuggestionsSeen matches with no tab.
  if (!inTest || suggestions.CountSongs() <= 2 || !HasTab(tab)) return;
  tabSuggestion = listTap[tab];
  tabSuggestion->SetNewMark(suggestions.IsNew());
}

void LayoutSongList::UpdateTapName() {
  for (int tab = 0; tab < TabCount(); ++tab) {
    listTap[tab]->ChangeName(LocalizationManager::GetTextByID(Tabs()[tab].idLocalization));
  }
}

int LayoutSongList::getRealIndex(int tabId) const {
  const auto found = std::ranges::find(Tabs(), tabId, &ConfigSongTabModel::id);
  return found == Tabs().end() ? configSongTab->defaultTab : int(found - Tabs().begin());
}

int LayoutSongList::TabOfRow(int row) const {
  // Finds the last header at or before the row. With tabIndexes {0, 11, 25}, row 11 gives tab 1,
  // row 25 gives 2, which is one past the last tab, and row -1 gives -1; callers check with
  // HasTab.
  return int(std::ranges::upper_bound(tabIndexes, row) - tabIndexes.begin()) - 1;
}

const ConfigSongTabModel* LayoutSongList::GetTabModelWithIdx(int row) const {
  const int tab = TabOfRow(row);
  return HasTab(tab) ? &Tabs()[tab] : nullptr;
}

std::string LayoutSongList::GetTabNameWithIdx(int row) const {
  const ConfigSongTabModel* tab = GetTabModelWithIdx(row);
  return tab ? tab->name : state::TrackingVal::songInSongList;
}

void LayoutSongList::RecalculateIndex(int tabId, int add) {
  // The tab's own header stays put, and the end mark moves with the later headers: taking one row
  // from the first tab turns {0, 11, 25} into {0, 10, 24}.
  for (size_t tab = getRealIndex(tabId) + 1; tab < tabIndexes.size(); ++tab) tabIndexes[tab] += add;
}

void LayoutSongList::RemoveRow(int tab, const ui::ObservableModel& model) {
  // Begins after the header and stops at the next one, since the same model may also stand in
  // another tab.
  for (int row = tabIndexes.at(tab) + 1; row < tabIndexes.at(tab + 1); ++row) {
    if (songItems[row].get() != &model) continue;
    // The headers move first, so whatever the removal sets off already reads the new bounds.
    RecalculateIndex(Tabs()[tab].id, -1);
    return songItems.RemoveAt(row);
  }
}

void LayoutSongList::Highlight(int tab) {
  curTap = tab;
  // Without notice, or the toggle's callback would run JumpTab for a highlight that merely follows
  // the page.
  listTap[tab]->toggle->SetOnWithoutNotify(true);
  CalculateTabPosition();
}

void LayoutSongList::ToggleTab(int tab) {
  if (!HasTab(tab) || tab == curTap) return;
  // Tells BeganDragAction to reset the neighbouring pages, which still show the tabs beside the
  // old highlight.
  updateSidePos = true;
  Highlight(tab);
}

void LayoutSongList::ForceDefaultTab() {
  // Unlike the silent call in Highlight, this goes through the toggle's callback, so JumpTab can
  // bring the page along.
  if (HasTab(defaultTab)) listTap[defaultTab]->toggle->SetOn(true);
}

void LayoutSongList::UpdateTabPosWhileSroll(const VerticalListSong& page, int row) {
  // Pages beside the current one ask for rows too, and those say nothing about where the player
  // is.
  if (isScrollingAnim || currentSongList != &page) return;
  const int previous = std::exchange(lastIndex, row);
  // With headers {0, 11, 25}, scrolling down from tab 0 switches at row 16, and scrolling up from
  // tab 1 switches at row 6. The gap keeps the highlight from flickering around a header.
  if (row > previous && row - ITEM_PADDING > tabIndexes[curTap + 1]) ToggleTab(curTap + 1);
  if (row < previous && row + ITEM_PADDING < tabIndexes[curTap]) ToggleTab(curTap - 1);
}

/// Slides the strip just far enough to show the whole of the highlighted tab: to the right when the tab begins left of
/// the strip's window, to the left when it ends beyond it.
void LayoutSongList::CalculateTabPosition() {
  // Kept against a plainly wrong result: one tap moves the highlight twice, and two relative slides would add up past
  // the place that the tab needs.
  Tween::CompleteAll(subpanel.Get());
  if (!HasTab(curTap)) return;
  const float left = subpanel->place.position.x + listTap[curTap]->GetNode().place.position.x;
  // Kept against a plainly wrong result: the window ends short of the screen, to leave room for the floating buttons,
  // and a tab that ended beyond the window would be cut off.
  const float width = subpanel->Parent()->Size().x;
  // In a window 1000 wide with tabs of 320, the fourth tab begins at 960 and ends at 1280, so the
  // strip moves by -280.
  const float shift = left < 0 ? -left : left + tabWidth > width ? width - (left + tabWidth) : 0;
  if (shift != 0) Tween::MoveBy(subpanel, {shift, 0}, tabAnim).SetEase(Ease::InCubic);
}

void LayoutSongList::JumpTabToIndex(int tab) { subpanel->place.position.x = -tabWidth * float(tab); }

void LayoutSongList::HoldFor(float seconds) {
  isScrollingAnim = true;
  // A hold begun during another replaces it; otherwise the older routine would end the newer hold
  // too early.
  release.Stop();
  if (GetNode().IsActiveInHierarchy()) release = StartRoutine(Release(seconds));
}

Routine LayoutSongList::Release(float seconds) {
  co_await Seconds(seconds);
  isScrollingAnim = false;
}

void LayoutSongList::JumpSuggestionTab() {
  const int tab = state::Configs().songSuggestTabIndex;
  if (HasTab(tab)) listTap[tab]->toggle->SetOn(true);
}

void LayoutSongList::MarkSuggestionsSeen() {
  if (tabSuggestion != listTap[curTap]) return;
  // Stored in the controller as well, because FindSuggestionTab reads the mark from there when the
  // tabs are built.
  SongSuggestionController::Instance()->SetNew(false);
  tabSuggestion->SetNewMark(false);
}

}  // namespace tessaly::home
