// A hierarchy shown as a list. The rows lie side by side in one stack; the hierarchy is in their links to each other.
#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class TreeView;

/// The base of the widget, which is the root of its tree, and of its rows.
class ViewItem : public Component {
 public:
  using Items = std::vector<Ref<ViewItem>>;

  const std::string& Key() const { return key; }
  /// Also names the node.
  void SetKey(std::string value);
  /// The keys from the top level down, joined by dots, as of the last `Repath`.
  const std::string& Path() const { return path; }
  /// As of the last `Repath`.
  bool IsLeaf() const { return isLeaf; }
  const Ref<ViewItem>& Parent() const { return parent; }
  const Items& Children() const { return children; }
  /// This item and all below it, breadth first.
  Items Subtree();

  Ref<ViewItem> GetChildByKey(std::string_view childKey) const;
  /// Takes the child from its former parent. It must not be this item or one above it.
  void AddChild(Ref<ViewItem> child);
  void AddChildren(Items items);
  /// The child becomes the last row of the top level.
  void RemoveChild(Ref<ViewItem> child);
  void DetachParent();
  void DeleteAllChildren();
  void Repath();

  void Relayout();
  /// Puts the rows below this item directly after it.
  void Resubling() { OnResubling(sublingIndex + 1); }

  bool IsExpanded() const { return expand; }
  void SetExpand(bool on);
  /// Expands the items that lie less deep than `level`, and collapses the others.
  void ExpandLevel(int level);

  Value data;  ///< The caller's own.

 protected:
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  /// Gives the next free position.
  virtual int OnResubling(int topSublingIndex);
  virtual void OnReindent();
  virtual void OnRelayout();
  virtual void OnExpand();
  virtual void OnCollapse();
  virtual void OnExpandLevel(int level);
  virtual void OnKeyChanged() {}

  int indent = 0;  ///< The depth: -1 for the root and 0 for the top level.

 private:
  void OnCreated() final;
  void OnStarted() final { OnStart(); }
  void OnFrame() final { OnUpdate(); }
  void DoAddChild(const Ref<ViewItem>& child);
  void DoRemoveChild(const Ref<ViewItem>& child);
  Ref<TreeView> Root() const;

  int sublingIndex = 0;
  Ref<ViewItem> parent;
  Items children;
  std::string key;
  std::string path;
  bool expand = false;
  bool isLeaf = false;
};

/// One row. Its node needs a `Button`.
class TreeViewItem : public ViewItem {
 public:
  static void Reflect(Type<TreeViewItem>& type);

  /// Expands or collapses the row, and has the widget select it.
  void OnTouch();
  /// These two leave the widget's own selection alone.
  void Selected();
  void Deselected() { OnDeselected(); }

  Event<TreeViewItem&> OnItemSelected, OnItemTouched;
  /// The widget itself never raises this one.
  Event<TreeViewItem&> OnItemDeselected;

 protected:
  void OnAwake() override;
  void OnRelayout() override;
  void OnExpand() override;
  void OnCollapse() override;
  virtual void OnSelected() {}
  virtual void OnDeselected() {}

 private:
  // Set by the template.
  Ref<Node> tfIndent, tfContent;  ///< Both are optional.
  Ref<Label> txtExpand;
  int indentWidth = 30;

  int expandWidth = 0;
};

class TreeView : public ViewItem {
 public:
  static void Reflect(Type<TreeView>& type);

  /// Both give one item for each key, from the top down, and make the rows that are missing.
  Items CreateBranch(std::string_view branchPath, const Ref<TreeViewItem>& itemRef);
  Items CreateBranch(Ref<ViewItem> top, const std::vector<std::string>& branch, const Ref<TreeViewItem>& itemRef);
  /// A row that has no parent yet.
  Ref<ViewItem> CreateChild(const Ref<TreeViewItem>& itemRef, std::string childKey);

  /// Indents and orders the rows at the end of the frame.
  void Refresh() { StartRoutine(RefreshDelay()); }
  void RefreshImediate();

  /// The items whose key contains one of `keys`, in any case, breadth first.
  Items SearchChild(const std::vector<std::string>& keys);
  /// The same for one key, but only items without children.
  Items SearchChild(const std::string& leafKey);

  char Delimiter = '.';  ///< Splits the paths given to `CreateBranch`.
  Event<TreeViewItem&> OnItemCreated;

 private:
  int OnResubling(int) override { return ViewItem::OnResubling(0); }
  void OnReindent() override;
  void OnExpandLevel(int level) override { StartRoutine(DelayExpandLevel(level)); }
  void OnItemTouched(TreeViewItem& item);
  Routine RefreshDelay();
  Routine DelayExpandLevel(int level);

  // Set by the template.
  Ref<Node> content;

  Ref<TreeViewItem> selected;
};

}  // namespace tessaly::content_sdk::sample
