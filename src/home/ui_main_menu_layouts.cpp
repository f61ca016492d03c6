// The home screen's tab bar, and the battle page behind its last tab.
#include "home/notices.h"
#include "home/search/song_search.h"
#include "home/ui_main_menu.h"
#include "platform/animation/tween.h"
#include "platform/canvas/controls/button.h"
#include "platform/web/web.h"
#include "songs/sound/audio_effect_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/widgets/anim_scrollview_horizontal.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::home {
namespace {

using namespace state;
using telemetry::AnalyticService;
using ui::PosCache;

/// From left to right.
constexpr MenuLayout kLayouts[] = {MenuLayout::Instrument, MenuLayout::SongList, MenuLayout::Search,
                                   MenuLayout::Battle};
constexpr float kBarSlideTime = 0.35f;

// Compares enum values, so `MenuLayout` has to stay declared from left to right. With Search
// current, Instrument and SongList answer LEFT and Battle RIGHT; a layout compared with itself
// answers RIGHT.
PosCache SideOf(MenuLayout layout, MenuLayout current) { return layout < current ? PosCache::LEFT : PosCache::RIGHT; }

/// The side to which each other panel leaves next, once a layout has been chosen. The battle page sets none.
std::vector<std::pair<MenuLayout, PosCache>> SidesWhileShowing(MenuLayout chosen) {
  using enum MenuLayout;
  switch (chosen) {
    case SongList:
      return {{Instrument, PosCache::LEFT}, {Search, PosCache::RIGHT}};
    case Instrument:
      return {{SongList, PosCache::RIGHT}, {Search, PosCache::RIGHT}};
    case Search:
      return {{Instrument, PosCache::LEFT}, {SongList, PosCache::LEFT}};
    default:
      return {};
  }
}

void TryBattle(const char* event) {
  AnalyticService::LogEvent(event);
  if (!Web::IsReachable()) ShowNotice(kOffline);
}

}  // namespace

UIMainMenu::Panel UIMainMenu::PanelOf(Layout layout) const {
  switch (layout) {
    case Layout::Instrument:
      return {Instrument, InstrumentAnim, InstrumentButton};
    case Layout::Search:
      return {LayoutSearch, SearchAnim, SearchButton};
    case Layout::Battle:
      // The battle page has no tab node, so callers have to test `tab` before they use it.
      return {LayoutBattle, BattleAnim, nullptr};
    default:
      return {groupSonglist, SongListAnim, SongListButton};
  }
}

/// Puts everything where the current layout has it, so that the first show begins without a slide.
void UIMainMenu::ParkPanels() {
  for (const Layout layout : kLayouts) {
    const Panel panel = PanelOf(layout);
    // The side is set first because the next line hands it to `init` for each panel that is not
    // current.
    panel.anim->swichType = SideOf(layout, currentLayout);
    panel.anim->init(layout == currentLayout ? PosCache::CENTER : panel.anim->swichType);
  }
  CheckLayout();
  // `CheckLayout` has just started the bar's slide. Completing it puts the bar under its tab at
  // once, so this has to come second.
  Tween::CompleteAll(ActiveBar.Get());
}

bool UIMainMenu::CanBackFunction() {
  if (!IsActive()) return false;
  // More than a question: away from the songs the call itself changes the layout. On an active
  // screen showing Search, one call answers false and the next one true.
  if (currentLayout == Layout::SongList) return true;
  OnSongListButtonClicked();
  return false;
}

bool UIMainMenu::ChooseLayout(Layout layout) {
  // Stands before the early return, so a tap on the layout already shown is heard too.
  songs::AudioEffectManager::Instance()->PlayTabChange();
  if (layout == currentLayout) return false;
  // `currentLayout` must still name the layout that is leaving, so it is assigned only after both
  // panels have been switched.
  PanelOf(currentLayout).anim->SwitchTo();
  PanelOf(layout).anim->SwitchTo();
  // Only once both have set off: the panel that has just left keeps going where it was headed, and takes its new side
  // the next time it leaves.
  for (const auto& [other, side] : SidesWhileShowing(layout)) PanelOf(other).anim->swichType = side;
  currentLayout = layout;
  CheckLayout();
  return true;
}

void UIMainMenu::OnSearchButtonClicked() {
  if (ChooseLayout(Layout::Search)) search->Open();
}

void UIMainMenu::OnBattleButtonClicked() {
  // The open event counts entries to the page, the click event each tap.
  if (ChooseLayout(Layout::Battle)) AnalyticService::LogEvent(TrackingName::OnlModeOpen);
  AnalyticService::LogEvent(TrackingName::OnlModeClick);
}

void UIMainMenu::OnClickBattleQuickMode() { TryBattle(TrackingName::QuickMClick); }

void UIMainMenu::OnClickBattleCustomMode() { TryBattle(TrackingName::CustomMClick); }

void UIMainMenu::CheckLayout() {
  for (const Layout layout : kLayouts) {
    const Panel panel = PanelOf(layout);
    const bool isCurrent = layout == currentLayout;
    panel.group->alpha = isCurrent ? 1 : 0;
    // Zero alpha only makes a panel invisible. It must also stop taking input, or it could catch
    // taps meant for the current one.
    panel.group->interactable = panel.group->blocksInput = isCurrent;
    if (panel.tab) panel.tab->GetInChildren<Button>(Search::All)->interactable = !isCurrent;
    // The property names follow the enum, such as ShowsSearch, so renaming a layout also renames
    // what is announced here.
    OnPropertyChanged(fmt::format("Shows{}", EnumName(layout)));
  }
  MoveActiveBar();
  ReportPlacement();
}

void UIMainMenu::MoveActiveBar() {
  ActiveBar->SetActive(true);
  ui::RectTransformExtensions::SetWidth(*ActiveBar, ui::RectTransformExtensions::GetWidth(*InstrumentButton));
  const Ref<Node> tab = PanelOf(currentLayout).tab;
  // On the battle page the bar stays where it is, and a slide already under way runs on.
  if (!tab) return;
  // Two slides would both write the bar's position. The old one is killed before the new one
  // exists, since `KillAll` takes whatever tween has the bar as its target.
  Tween::KillAll(ActiveBar.Get());
  Tween::MoveLocal(ActiveBar, {tab->LocalPosition().x, ActiveBar->LocalPosition().y}, kBarSlideTime);
}

void UIMainMenu::ReportPlacement() const {
  AnalyticService& analytics = *AnalyticService::Instance();
  if (currentLayout == Layout::SongList) analytics.CurrentSongPlacement = TrackingVal::songInSongList;
  if (currentLayout == Layout::Search) analytics.CurrentSongPlacement = TrackingVal::songInSearchResult;
  if (currentLayout == Layout::Battle) {
    analytics.CurrentSongType = TrackingVal::song_temp;
    analytics.CurrentSongPlacement = TrackingVal::songInBattle;
  }
}

}  // namespace tessaly::home
