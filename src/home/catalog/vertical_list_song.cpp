/*
 * Feeds a pager page from the shared song list, tells the pager which row is being fetched, and
 * announces when a released drag has slowed down.
 */
#include "home/catalog/vertical_list_song.h"

#include "core/bus/message_bus.h"
#include "home/catalog/layout_song_list.h"

namespace tessaly::home {

REGISTER_CLASS(VerticalListSong);
REGISTER_CLASS(ScrollRectNested);

void VerticalListSong::Reflect(Type<VerticalListSong>& type) {
  type.Base<ObservableRecyclingListBase>().Field("layout", &VerticalListSong::layout);
}

/// The pager makes its pages as it needs them, so a page begins by catching up with the list.
void VerticalListSong::OnBind() {
  ObservableRecyclingListBase::OnBind();
  // Starts at the page's own count: with 30 rows present out of 50, only rows 30 to 49 are added.
  for (int row = ItemCount(); row < layout->songItems.Count(); ++row) HandleOnAdd(layout->songItems.At(row));
}

void VerticalListSong::ShowFrom(int row) {
  if (!IsInitListView() || ListView().ItemCount() != ItemCount()) InitListView();
  ListView().MoveToItem(row, ListView().paddingStart);
}

Ref<ListItem> VerticalListSong::GetItemByIndex(int row) {
  layout->UpdateTabPosWhileSroll(*this, row);
  return ObservableRecyclingListBase::GetItemByIndex(row);
}

void VerticalListSong::OnFrame() {
  constexpr float kRestSpeed = 200;
  if (!startWaitScrollRectStop || std::abs(ListView().Velocity().y) >= kRestSpeed) return;
  startWaitScrollRectStop = false;
  core::MessageBus::Annouce(core::MessageBusType::SongListSwipe);
}

void ScrollRectNested::Reflect(Type<ScrollRectNested>& type) {
  type.Base<ScrollView>().Field("buffer", &ScrollRectNested::buffer);
}

// With a buffer of 5, a vertical view gets 3 for a drag of 12 across and 4 down and refuses it; 8
// across and 4 down gives -1 and is kept.
bool ScrollRectNested::TakesDrag(const Pointer& pointer) const {
  const float sideways = std::abs(pointer.delta.x) - std::abs(pointer.delta.y) - buffer;
  return (horizontal || sideways <= 0) && (vertical || sideways >= 0);
}

}  // namespace tessaly::home
