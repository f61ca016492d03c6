// Shows a list as a two-level tree in the recycling list on its node. An item whose class has a `std::vector` member
// is a node, and the first such member holds its children, which are read once.
#pragma once

#include <map>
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

  /// Whether the item's class has a list member; with `shouldCache`, its children are read unless they were already.
  bool IsTree(const Value& obj, bool shouldCache);
  /// The count of the item's read children; 0 when they were not read.
  int GetTreeChildCount(const Value& obj) const;
  /// Registers the item in the counter, collapsed.
  void AddItemToTreeMgr(const Value& obj);
  void OnExpandClicked(int index);
  void RefreshListviewSize() { mRecyclingList->Reload(mTreeItemCountMgr.RowCount()); }

 private:
  using Children = std::vector<std::shared_ptr<ObservableModel>>;

  static const Member* ChildrenMember(const Value& item);

  void OnStarted() override;
  void SetUpListView();
  void OnListChanging(Change change, int index) override;
  void OnListChanged(Change change, int index) override;
  /// The children of a node that are read now, so a node comes in with its child count.
  int NodeChildCount(const Value& obj) { return IsTree(obj, true) ? GetTreeChildCount(obj) : 0; }
  Ref<ListItem> OnGetItemByIndex(int index);

  Ref<RecyclingList> mRecyclingList;
  bool isInitListView = false;
  bool started = false;
  /// The children of every node read so far. A list member of a wrong type is logged and reads as no children.
  // Kept against a plainly wrong result: a throw would leave the rows showing the item that was replaced.
  std::map<const Object*, Children> cacheTreeList;
  TreeCounter mTreeItemCountMgr;
};

}  // namespace tessaly::ui
