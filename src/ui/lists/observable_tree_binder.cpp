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

ObservableTreeBinder::Children ObservableTreeBinder::ReadChildren(const Value& item) {
  const Member* member = ChildrenMember(item);
  return member ? member->Get(*item.GetObject()).As<Children>() : Children();
}

void ObservableTreeBinder::Init(bool forceInit) {
  ListBinderBase::Init(forceInit);
  if (mRecyclingList) OnStarted();
}

void ObservableTreeBinder::OnStarted() {
  mRecyclingList = Get<RecyclingList>();
  if (!mRecyclingList) return;
  cacheTreeList.clear();
  mTreeItemCountMgr.Clear();
  for (int index = 0; index < ItemCount(); ++index) AddItemToTreeMgr(index);
  mRecyclingList->Init(mTreeItemCountMgr.RowCount(), this, [this](int index) { return OnGetItemByIndex(index); });
}

void ObservableTreeBinder::AddItemToTreeMgr(int index) {
  cacheTreeList.emplace(cacheTreeList.begin() + index);
  mTreeItemCountMgr.Insert(index, 0);
  CacheChildren(index);
}

void ObservableTreeBinder::CacheChildren(int index) {
  cacheTreeList[index].clear();
  Guarded("reading a tree node", [&] { cacheTreeList[index] = ReadChildren(GetObjectByIndex(index)); });
  mTreeItemCountMgr.SetChildCount(index, GetTreeChildCount(index));
}

void ObservableTreeBinder::OnListChanged(Change change, int index) {
  if (!mRecyclingList) return;
  switch (change) {
    case Change::Added:
    case Change::Inserted:
      AddItemToTreeMgr(index);
      break;
    case Change::Removed:
      cacheTreeList.erase(cacheTreeList.begin() + index);
      mTreeItemCountMgr.Remove(index);
      break;
    case Change::Replaced:
      CacheChildren(index);
      break;
    case Change::Cleared:
      cacheTreeList.clear();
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
  const std::optional<TreeCounter::Row> row = mTreeItemCountMgr.RowAt(index);
  if (!row) return {};
  if (row->child) return NewRow(*mRecyclingList, cacheTreeList.at(row->node).at(*row->child));

  const Value item = GetObjectByIndex(row->node);
  const Ref<ListItem> view = NewRow(*mRecyclingList, item);
  if (!view || !IsTree(item)) return view;
  ClickEventTreeItem& click = *view->Get<ClickEventTreeItem>();
  if (!click.mClickHandler) {
    click.Init();
    click.SetClickCallBack({this, &ObservableTreeBinder::OnExpandClicked});
  }
  click.mTreeItemIndex = row->node;
  return view;
}

}  // namespace tessaly::ui
