/*
 * Keeps the hierarchy in parent and child links while the rows' nodes lie in one flat stack, so
 * depth, order and visibility are all derived from the links. `CreateBranch` finds or clones the
 * rows along a path; a refresh must follow, which sets the indents and puts the nodes in
 * depth-first order. Expanding and collapsing switch nodes on and off without touching the links.
 * A touch toggles the row first and then reaches the widget, which moves the selection.
 */
#include "content_sdk/sample/tree/tree_view.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/controls/button.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/templates.h"

namespace tessaly::content_sdk::sample {

void ViewItem::OnCreated() {
  sublingIndex = GetNode().SiblingIndex();
  OnAwake();
}

Ref<TreeView> ViewItem::Root() const { return GetNode().GetInParents<TreeView>(); }

void ViewItem::SetKey(std::string value) {
  key = std::move(value);
  GetNode().SetName(key);
  OnKeyChanged();
}

ViewItem::Items ViewItem::Subtree() {
  Items items{this};
  // Goes by index because the list grows during the loop, which would invalidate iterators.
  // `below` stays valid, as it belongs to the item and not to the list.
  for (size_t i = 0; i < items.size(); ++i) {
    const Items& below = items[i]->children;
    items.insert(items.end(), below.begin(), below.end());
  }
  return items;
}

Ref<ViewItem> ViewItem::GetChildByKey(std::string_view childKey) const {
  const auto found = std::ranges::find_if(children, [&](const Ref<ViewItem>& child) { return child->key == childKey; });
  return found == children.end() ? nullptr : *found;
}

void ViewItem::AddChild(Ref<ViewItem> child) {
  // Unlinks directly instead of through `RemoveChild`, which would first hang the child below the
  // root.
  if (child->parent) child->parent->DoRemoveChild(child);
  DoAddChild(child);
}

// Takes a copy of the list, so another item's `Children()` can be passed although `AddChild`
// erases from that very list.
void ViewItem::AddChildren(Items items) {
  for (const Ref<ViewItem>& item : items) AddChild(item);
}

void ViewItem::DoAddChild(const Ref<ViewItem>& child) {
  child->parent = this;
  children.push_back(child);
  child->Repath();
}

void ViewItem::DoRemoveChild(const Ref<ViewItem>& child) {
  child->parent = nullptr;
  std::erase(children, child);
}

void ViewItem::RemoveChild(Ref<ViewItem> child) {
  DoRemoveChild(child);
  // `AddChild` is not needed here, since the line above has already cleared the parent link.
  Root()->DoAddChild(child);
}

void ViewItem::DetachParent() {
  if (parent) parent->RemoveChild(this);
}

void ViewItem::DeleteAllChildren() {
  // The list is emptied before the loop, so this item no longer refers to rows that are being
  // destroyed.
  for (const Ref<ViewItem>& child : std::exchange(children, {})) {
    child->DeleteAllChildren();
    child->GetNode().Destroy();
  }
}

void ViewItem::Repath() {
  const Ref<ViewItem> root = Root();
  path = key;
  // Builds the path from the bottom up and stops below the root, whose key is left out. For "c"
  // under "b" under the top-level row "a" it grows from "c" to "b.c" to "a.b.c".
  for (Ref<ViewItem> above = parent; above && above != root; above = above->parent) path = above->key + "." + path;
  isLeaf = children.empty();
}

void ViewItem::Relayout() {
  // The children need their new depth before `OnRelayout` descends into them, because each
  // computes its width and its own children's depth from it.
  OnReindent();
  OnRelayout();
}

// Numbers the rows depth first. Starting at 0 with rows A and B, where A has two children, A gets
// 0, its children 1 and 2, and B gets 3; the result is 4.
int ViewItem::OnResubling(int topSublingIndex) {
  int next = topSublingIndex;
  for (const Ref<ViewItem>& child : children) {
    child->GetNode().SetSiblingIndex(child->sublingIndex = next);
    next = child->OnResubling(next + 1);
  }
  return next;
}

void ViewItem::OnReindent() {
  for (const Ref<ViewItem>& child : children) child->indent = indent + 1;
}

void ViewItem::OnRelayout() {
  for (const Ref<ViewItem>& child : children) child->Relayout();
}

void ViewItem::SetExpand(bool on) {
  expand = on;
  on ? OnExpand() : OnCollapse();
}

void ViewItem::ExpandLevel(int level) {
  if (level >= 0) OnExpandLevel(level);
}

void ViewItem::OnExpand() {
  Log::Info("{}, expand: {}", key, BoolText(expand));
  for (const Ref<ViewItem>& child : children) {
    // A collapsed child is shown, but the rows below it stay hidden.
    if (child->expand) child->OnExpand();
    child->GetNode().SetActive(true);
  }
}

// Hides the whole subtree but leaves each descendant's `expand` flag as it was, so expanding this
// item again restores the earlier shape.
void ViewItem::OnCollapse() {
  for (const Ref<ViewItem>& child : children) {
    child->OnCollapse();
    child->GetNode().SetActive(false);
  }
}

void ViewItem::OnExpandLevel(int level) {
  // With level 1, the root at -1 and the top level at 0 expand, and the rows at depth 1 are
  // collapsed.
  SetExpand(indent < level);
  if (!expand) return;
  for (const Ref<ViewItem>& child : children) child->OnExpandLevel(level);
}

REGISTER_CLASS(TreeViewItem);

void TreeViewItem::Reflect(Type<TreeViewItem>& type) {
  type.Field("tfIndent", &TreeViewItem::tfIndent)
      .Field("tfContent", &TreeViewItem::tfContent)
      .Field("txtExpand", &TreeViewItem::txtExpand)
      .Field("indentWidth", &TreeViewItem::indentWidth);
}

void TreeViewItem::OnAwake() {
  expandWidth = int(txtExpand->GetNode().Size().x);
  Get<Button>()->onClick.Add(this, &TreeViewItem::OnTouch);
}

void TreeViewItem::OnTouch() {
  SetExpand(!IsExpanded());
  OnItemTouched.Raise(*this);
}

void TreeViewItem::Selected() {
  OnSelected();
  OnItemSelected.Raise(*this);
}

void TreeViewItem::OnRelayout() {
  const float space = tfIndent ? float(indent * indentWidth) : 0;
  if (tfIndent) tfIndent->SetSize({space, tfIndent->Size().y});
  // A row 400 wide at depth 2, with an indent width of 30 and an expand label of 20, leaves 400 -
  // 60 - 20 = 320 for the content.
  if (tfContent) tfContent->SetSize({GetNode().Size().x - space - float(expandWidth), tfContent->Size().y});
  ViewItem::OnRelayout();
}

void TreeViewItem::OnExpand() {
  txtExpand->SetText(Children().empty() ? "" : "-");
  ViewItem::OnExpand();
}

void TreeViewItem::OnCollapse() {
  txtExpand->SetText(Children().empty() ? "" : "+");
  ViewItem::OnCollapse();
}

REGISTER_CLASS(TreeView);

void TreeView::Reflect(Type<TreeView>& type) { type.Field("content", &TreeView::content); }

ViewItem::Items TreeView::CreateBranch(std::string_view branchPath, const Ref<TreeViewItem>& itemRef) {
  return CreateBranch(this, Split(branchPath, Delimiter), itemRef);
}

ViewItem::Items TreeView::CreateBranch(Ref<ViewItem> top, const std::vector<std::string>& branch,
                                       const Ref<TreeViewItem>& itemRef) {
  Items items;
  for (const std::string& childKey : branch) {
    Ref<ViewItem> child = top->GetChildByKey(childKey);
    // The new row already has its key when it is linked, which `AddChild` needs to compute the
    // path.
    if (!child) top->AddChild(child = CreateChild(itemRef, childKey));
    items.push_back(top = child);
  }
  return items;
}

Ref<ViewItem> TreeView::CreateChild(const Ref<TreeViewItem>& itemRef, std::string childKey) {
  const Ref<TreeViewItem> row = Clone(itemRef, content);
  row->GetNode().SetActive(true);
  row->SetKey(std::move(childKey));
  row->OnItemTouched.Add(this, &TreeView::OnItemTouched);
  // Listeners get the row with its key set but without a parent, so its path is still empty.
  OnItemCreated.Raise(*row);
  return row;
}

void TreeView::RefreshImediate() {
  Relayout();
  Resubling();
}

void TreeView::OnReindent() {
  // The root at -1 puts its children at depth 0.
  indent = -1;
  ViewItem::OnReindent();
}

Routine TreeView::RefreshDelay() {
  co_await EndOfFrame();
  RefreshImediate();
}

Routine TreeView::DelayExpandLevel(int level) {
  // Twice, so that a refresh asked for in the same frame has set the depths.
  co_await EndOfFrame();
  co_await EndOfFrame();
  // Calls the base version by name, since the override would only start this routine again.
  ViewItem::OnExpandLevel(level);
}

ViewItem::Items TreeView::SearchChild(const std::vector<std::string>& keys) {
  // The subtree includes the widget itself, so the root is in the result too if its key matches.
  // An empty `keys` finds nothing.
  Items found = Subtree();
  std::erase_if(found, [&](const Ref<ViewItem>& item) {
    const std::string name = ToLower(item->Key());
    return std::ranges::none_of(keys, [&](const std::string& wanted) { return Contains(name, ToLower(wanted)); });
  });
  return found;
}

ViewItem::Items TreeView::SearchChild(const std::string& leafKey) {
  Items found = SearchChild(std::vector{leafKey});
  std::erase_if(found, [](const Ref<ViewItem>& item) { return !item->Children().empty(); });
  return found;
}

void TreeView::OnItemTouched(TreeViewItem& item) {
  // Touching the selected row again deselects and reselects it, so it ends up selected.
  if (selected) selected->Deselected();
  item.Selected();
  selected = &item;
}

}  // namespace tessaly::content_sdk::sample
