// The pager's pages: which tab each one shows, and where a swipe ends.
#include "core/bus/message_bus.h"
#include "home/catalog/layout_song_list.h"
#include "home/catalog/vertical_list_song.h"
#include "platform/storage/preferences.h"
#include "state/constants/names.h"

namespace tessaly::home {
namespace {

/// Any speed counts as slow enough to snap, so a fling never flies past a page.
constexpr SnapSettings kPageSnap{.finishThreshold = 0.35f, .speedThreshold = 999999, .smoothTime = 0.15f};
/// Units a second. A slower release only settles on the nearest page.
constexpr float kFlingSpeed = 60;
constexpr float kTapPause = 0.1f;

}  // namespace

void LayoutSongList::CreateSonglist() {
  horizonList->DragBegan.Add(this, &LayoutSongList::BeganDragAction);
  horizonList->DragEnded.Add(this, &LayoutSongList::EndDragAction);
  horizonList->NearestChanged.Add(this, &LayoutSongList::SnapNearest);
  horizonList->SnapFinished.Add(this, &LayoutSongList::FinishSnap);
  horizonList->Init(RecyclingList::kEndless, this, std::bind_front(&LayoutSongList::OnGetItemByIndex, this), kPageSnap);
}

void LayoutSongList::SetTabIndexes(std::vector<int> headerRows) {
  tabIndexes = std::move(headerRows);
  if (!HasTab(defaultTab)) return;
  Highlight(currentListIndex = defaultTab);
  horizonList->MoveToItem(currentListIndex);
}

Ref<ListItem> LayoutSongList::OnGetItemByIndex(int page) {
  if (tabIndexes.size() < 2) return {};
  const Ref<ListItem> item = horizonList->NewItem("ScrollTemplate");
  if (!item) {
    Log::Error("null item");
    return {};
  }
  const Ref<VerticalListSong> list = item->Get<VerticalListSong>();
  if (page == currentListIndex) currentSongList = list;
  // A recycled view may have been the current page.
  else if (list == currentSongList)
    currentSongList = nullptr;

  const int tab = TabOfPage(page);
  const bool hasSongs = tabIndexes[tab] + 1 < tabIndexes[tab + 1];
  list->ShowFrom(tabIndexes[tab] + (std::exchange(isJumping, false) && hasSongs ? 1 : 0));
  return item;
}

void LayoutSongList::JumpTab(int tab) {
  if (!HasTab(tab) || !listTap[tab]->toggle->IsOn() || tab == curTap) return;
  // The tap has moved the highlight already, and it must not part from the page.
  if (isScrollingAnim || tabIndexes.empty()) return Highlight(curTap);
  isJumping = true;
  HoldFor(kTapPause);
  Highlight(currentListIndex = tab);
  MarkSuggestionsSeen();
  horizonList->MoveToItem(tab);
}

void LayoutSongList::JumpToIndex(int row) {
  if (!currentSongList) return;
  row = std::clamp(row, 0, songItems.Count() - 1);
  currentSongList->ShowFrom(row);
  isScrollingAnim = false;
  ToggleTab(TabOfRow(row));
}

void LayoutSongList::JumpToLastSong() {
  if (HasTab(defaultTab))
    JumpToIndex(Preferences::GetInt(state::PlayerPrefsName::LAST_INDEX, tabIndexes[defaultTab] + 1));
}

void LayoutSongList::BeganDragAction() {
  release.Stop();
  isScrollingAnim = true;
  if (!std::exchange(updateSidePos, false)) return;
  for (const int page : {currentListIndex - 1, currentListIndex + 1}) {
    const Ref<ListItem> item = horizonList->ShownItem(page);
    if (item) item->Get<VerticalListSong>()->ShowFrom(tabIndexes[TabOfPage(page)]);
  }
}

void LayoutSongList::EndDragAction() {
  const int nearest = horizonList->NearestIndex();
  const Ref<ListItem> item = horizonList->ShownItem(nearest);
  if (!item) return horizonList->ClearSnapTarget();
  // A fling goes on to the next page, unless the nearest one is still on its way in.
  const float speed = horizonList->Velocity().x;
  const float left = horizonList->CornerInViewport(*item).x;
  const int step = speed >= kFlingSpeed && left >= 0 ? -1 : speed <= -kFlingSpeed && left <= 0 ? 1 : 0;
  horizonList->SetSnapTarget(nearest + step);
}

void LayoutSongList::SnapNearest(ListItem& page) {
  const int tab = TabOfPage(page.Index());
  currentListIndex = page.Index();
  currentSongList = page.Get<VerticalListSong>();
  Highlight(tab);
  MarkSuggestionsSeen();
}

void LayoutSongList::FinishSnap(ListItem&) {
  isScrollingAnim = false;
  core::MessageBus::Annouce(core::MessageBusType::SongListSwipe);
}

}  // namespace tessaly::home
