// Shows a list as a two-level tree in the recycling list on its node. An item whose class has a `std::vector` member
// is a node, and the first such member holds its children, which are read once.
#pragma once

#include "platform/canvas/controls/button.h"
#include "platform/canvas/scroll/tree_counter.h"
#include "ui/lists/list_binder_base.h"

namespace tessaly::ui {

/// On a node's row: reports a click on its expand button with the node's position.
class ClickEventTreeItem : public Component {
 public:
  static void Reflect(Type<ClickEventTreeItem>& type) { type.Field("mButton", &ClickEventTreeItem::mButton); }

  void Init();
  void SetClickCallBack(Callback<int> clickHandler) { mClickHandler = std::move(clickHandler); }
  void OnButtonClicked() { mClickHandler(mTreeItemIndex); }
  int TreeItemIndex() const { return mTreeItemIndex; }

 private:
  friend class ObservableTreeBinder;

  int mTreeItemIndex = -1;
  Callback<int> mClickHandler;
  Ref<Button> mButton;
};

class ObservableTreeBinder : public ListBinderBase {
 public:
  void Init(bool forceInit) override;

  static bool IsTree(const Value& item) { return ChildrenMember(item) != nullptr; }
  int GetTreeChildCount(int index) const { return int(cacheTreeList.at(index).size()); }
  void OnExpandClicked(int index);
  void RefreshListviewSize() { mRecyclingList->Reload(mTreeItemCountMgr.RowCount()); }

 private:
  using Children = std::vector<std::shared_ptr<ObservableModel>>;

  static const Member* ChildrenMember(const Value& item);
  static Children ReadChildren(const Value& item);

  void OnStarted() override;
  void OnListChanged(Change change, int index) override;
  void AddItemToTreeMgr(int index);
  /// Children of a wrong type are logged and count as none.
  // Kept against a plainly wrong result: a throw would leave the rows showing the item that was replaced.
  void CacheChildren(int index);
  Ref<ListItem> OnGetItemByIndex(int index);

  /// Empty until the binder has started; before that only the copy follows the list.
  Ref<RecyclingList> mRecyclingList;
  /// One entry for each item, here and in the counter.
  std::vector<Children> cacheTreeList;
  TreeCounter mTreeItemCountMgr;
};

}  // namespace tessaly::ui
