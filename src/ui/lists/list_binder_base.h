// What every binder of an observable list shares: its own copy of the list, kept in step with the list's events.
// A template names the list with observableList="Rows".
#pragma once

#include "platform/canvas/scroll/recycling_list.h"
#include "ui/binding/binder_base.h"
#include "ui/binding/observable_list.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::ui {

/// Items that were in the list before it was bound are not copied, and a change that concerns nothing in the copy is
/// ignored.
class ListBinderBase : public BinderBase {
 public:
  static void Reflect(Type<ListBinderBase>& type);

  void Verify() override;

  int ItemCount() const { return int(orgDataList.size()); }
  /// None outside the copy.
  Value GetObjectByIndex(int index) const { return Holds(index) ? orgDataList[index] : Value(); }

  void HandleOnAdd(const Value& item);
  void HandleOnInsert(int index, const Value& item);
  void HandleOnRemove(const Value& item);
  void HandleOnRemoveAt(int index);
  void HandleOnChange(int index, const Value& item);
  void HandleOnClear();

 protected:
  enum class Change { Added, Inserted, Removed, Replaced, Cleared };

  /// Before the copy changes at `index` by a removal, a replacement or a clear.
  virtual void OnListChanging(Change, int) {}
  /// After the copy has changed at `index`.
  virtual void OnListChanged(Change change, int index) = 0;

  /// Throws when the member is missing or no list. One that holds none leaves the binder without a list.
  void OnBind() override;

  bool Holds(int index) const { return index >= 0 && index < ItemCount(); }
  /// Throws when the node has no list-item view model.
  static IModule& ModuleOf(const Node& view);
  /// A view of the template that the item's text form names, showing the item. Empty without item or template.
  static Ref<ListItem> NewRow(RecyclingList& list, Value item);

 private:
  IObservaleCollection* FindList();

  BindingField observableList{"Data Source"};
  Ref<IObservaleCollection> dataList;
  std::vector<Value> orgDataList;
};

}  // namespace tessaly::ui
