// Shows a list in the recycling list on its node. Each item's text form, by default its class name, names its row
// template. Additions show only after `InitListView`, so that a batch of them costs one refresh.
#pragma once

#include "ui/lists/list_binder_base.h"

namespace tessaly::ui {

class ObservableRecyclingListBase : public ListBinderBase {
 public:
  static void Reflect(Type<ObservableRecyclingListBase>& type);

  /// After any call, the next `InitListView` sets the list up anew.
  void Init(bool forceInit) override;
  void Verify() override;

  /// Call it after filling the list. The first call sets the view up, and later ones only refresh it.
  void InitListView(bool loop = false);
  /// Keeps the scroll position.
  void RefreshListviewSize();
  void JumpTo(int index) { ListView().MoveToItem(index); }
  RecyclingList& ListView();

 protected:
  /// Makes the row for an index of the list; an empty answer shows none.
  virtual Ref<ListItem> GetItemByIndex(int index) { return NewRow(ListView(), GetObjectByIndex(index)); }

  virtual void OnBeginDrag() {}
  virtual void OnEndDrag() {}
  virtual void OnDraggingAction() {}
  virtual void OnSnapNearestChanged(ListItem&) {}
  virtual void OnSnapItemFinished(ListItem&) {}

  bool IsInitListView() const { return isInitListView; }

 private:
  void OnListChanged(Change change, int index) override;
  Ref<ListItem> OnGetItemNoLoop(int index) { return Holds(index) ? GetItemByIndex(index) : nullptr; }
  Ref<ListItem> OnGetItemWithLoop(int index);
  int ViewCount() const { return isLoop ? RecyclingList::kEndless : ItemCount(); }
  void ConnectNotices();

  Ref<RecyclingList> mRecyclingList;
  bool isInitListView = false;
  bool isLoop = false;
};

/// The binder for plain scrolling lists.
class ObservableSuperListBinder : public ObservableRecyclingListBase {};

}  // namespace tessaly::ui
