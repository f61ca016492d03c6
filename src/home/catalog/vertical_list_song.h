// One page of the catalog's pager, and the scroll view that lets a sideways drag through to the pager.
#pragma once

#include "ui/lists/observable_recycling_list.h"

namespace tessaly::home {

class LayoutSongList;

class VerticalListSong : public ui::ObservableRecyclingListBase {
 public:
  static void Reflect(Type<VerticalListSong>& type);

  /// Puts a row at the top, setting the list up if it is new.
  void ShowFrom(int row);

 private:
  void OnCreated() override { Init(true); }
  void OnFrame() override;
  void OnBind() override;
  Ref<ListItem> GetItemByIndex(int row) override;
  void OnEndDrag() override { startWaitScrollRectStop = true; }

  Ref<LayoutSongList> layout;
  bool startWaitScrollRectStop = false;
};

/// Keeps a drag that runs about diagonally, unless it is horizontal itself.
class ScrollRectNested : public ScrollView {
 public:
  static void Reflect(Type<ScrollRectNested>& type);

 private:
  bool TakesDrag(const Pointer& pointer) const override;

  /// Screen pixels by which a drag must be more sideways than upright to count as sideways.
  float buffer = 5;
};

}  // namespace tessaly::home
