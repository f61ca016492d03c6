/*
 * Shows list items as nodes that expand to their children. `mTreeItemCountMgr` translates between
 * rows and nodes, and `cacheTreeList` holds the children that the counts and the child rows both
 * come from. Node positions in the counter equal indexes in the binder's copy, so once the view is
 * set up, each list change is mirrored in the counter before the reload.
 */
#include "ui/lists/observable_tree_binder.h"

namespace tessaly::ui {

REGISTER_CLASS(ClickEventTreeItem);
REGISTER_CLASS(ObservableTreeBinder);

void ClickEventTreeItem::Init() { mButton->onClick.Add(this, &ClickEventTreeItem::OnButtonClicked); }

const Member* ObservableTreeBinder::ChildrenMember(const Value& item) {
  if (!item.GetObject()) return nullptr;
  for (const Member& member : Class::Of(*item.GetObject()).Members()) {
    if (member.shape().kind == Shape::Kind::List) return &member;
  }
  return nullptr;
}

bool ObservableTreeBinder::IsTree(const Value& obj, bool shouldCache) {
  const Member* member = ChildrenMember(obj);
  if (!member) return false;
  if (shouldCache && !cacheTreeList.contains(obj.GetObject())) {
    // The entry is made before the read, so a read that fails leaves an empty list of children and
    // is not tried again.
    Children& children = cacheTreeList[obj.GetObject()];
    Guarded("reading a tree node", [&] { children = member->Get(*obj.GetObject()).As<Children>(); });
  }
  return true;
}

int ObservableTreeBinder::GetTreeChildCount(const Value& obj) const {
  const auto entry = cacheTreeList.find(obj.GetObject());
  return entry == cacheTreeList.end() ? 0 : int(entry->second.size());
}

void ObservableTreeBinder::AddItemToTreeMgr(const Value& obj) {
  mTreeItemCountMgr.Insert(mTreeItemCountMgr.NodeCount(), NodeChildCount(obj));
}

void ObservableTreeBinder::Init(bool forceInit) {
  mRecyclingList = Get<RecyclingList>();
  // With the flag down, changes that arrive during the binding are not counted one by one;
  // `SetUpListView` later counts the whole copy at once.
  isInitListView = false;
  cacheTreeList.clear();
  ListBinderBase::Init(forceInit);
  // Kept against a plainly wrong result: bound again after its start, the tree would set its list view up no more and
  // stop following the list.
  if (started) SetUpListView();
}

void ObservableTreeBinder::OnStarted() {
  started = true;
  SetUpListView();
}

void ObservableTreeBinder::SetUpListView() {
  if (!mRecyclingList) return;
  mTreeItemCountMgr.Clear();
  for (int index = 0; index < ItemCount(); ++index) AddItemToTreeMgr(GetObjectByIndex(index));
  mRecyclingList->Init(mTreeItemCountMgr.RowCount(), this, [this](int index) { return OnGetItemByIndex(index); });
  isInitListView = true;
}

void ObservableTreeBinder::OnListChanging(Change change, int index) {
  if (change == Change::Cleared) return cacheTreeList.clear();
  // This has to run before the copy changes, while `index` still leads to the old item. Its entry
  // is keyed by address and must not outlive its place in the list.
  if (change == Change::Removed || change == Change::Replaced) cacheTreeList.erase(GetObjectByIndex(index).GetObject());
}

void ObservableTreeBinder::OnListChanged(Change change, int index) {
  if (!isInitListView) return;
  switch (change) {
    case Change::Added:
      AddItemToTreeMgr(GetObjectByIndex(index));
      break;
    case Change::Inserted:
      mTreeItemCountMgr.Insert(index, NodeChildCount(GetObjectByIndex(index)));
      break;
    case Change::Removed:
      mTreeItemCountMgr.Remove(index);
      break;
    case Change::Replaced:
      mTreeItemCountMgr.SetChildCount(index, NodeChildCount(GetObjectByIndex(index)));
      break;
    case Change::Cleared:
      mTreeItemCountMgr.Clear();
      break;
  }
  RefreshListviewSize();
}

void ObservableTreeBinder::OnExpandClicked(int index) {
  mTreeItemCountMgr.Toggle(index);
  RefreshListviewSize();
}

Ref<ListItem> ObservableTreeBinder::OnGetItemByIndex(int index) {
  // If node 0 is expanded with two children, row 0 is that node, rows 1 and 2 are its children 0
  // and 1, and row 3 is node 1.
  const std::optional<TreeCounter::Row> row = index < 0 ? std::nullopt : mTreeItemCountMgr.RowAt(index);
  if (!row) return {};
  const Value item = GetObjectByIndex(row->node);
  if (item.IsNone()) return {};
  if (!IsTree(item, false)) return NewRow(*mRecyclingList, item);
  if (row->child) {
    const auto entry = cacheTreeList.find(item.GetObject());
    if (entry == cacheTreeList.end() || *row->child >= int(entry->second.size())) return {};
    return NewRow(*mRecyclingList, entry->second[*row->child]);
  }

  const Ref<ListItem> view = NewRow(*mRecyclingList, item);
  if (!view) return view;
  ClickEventTreeItem& click = *view->Get<ClickEventTreeItem>();
  // Rows are reused, so the click handler is connected only once; a second connection would toggle
  // the node twice per click. The position below is set each time, because the same row may come
  // back for another node.
  if (!click.mClickHandler) {
    click.Init();
    click.SetClickCallBack({this, &ObservableTreeBinder::OnExpandClicked});
  }
  click.mTreeItemIndex = row->node;
  return view;
}

}  // namespace tessaly::ui
