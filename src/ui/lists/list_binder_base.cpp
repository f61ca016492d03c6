/*
 * Mirrors an observable list of the view model in `orgDataList` and reports its changes to the
 * derived binder. `OnBind` finds the list and connects the handlers, which then keep the copy in
 * step. Removing, replacing and clearing are announced before and after the copy changes; adding
 * and inserting only after.
 */
#include "ui/lists/list_binder_base.h"

#include <algorithm>

namespace tessaly::ui {

void ListBinderBase::Reflect(Type<ListBinderBase>& type) {
  type.Base<BinderBase>().Field("observableList", &ListBinderBase::observableList);
}

IObservaleCollection* ListBinderBase::FindList() {
  const ViewModelBehaviour& viewModel = *GetViewModel();
  if (auto* list = ReflectUtils::GetList(viewModel, observableList.member)) return list;
  const Member* member = Class::Of(viewModel).FindMember(observableList.member);
  // A member that exists but holds none gives null, and `OnBind` then connects nothing. Other
  // cases are left to `BoundList`.
  return member && member->Get(viewModel).IsNone() ? nullptr : &BoundList(observableList);
}

void ListBinderBase::Verify() {
  BinderBase::Verify();
  FindList();
}

void ListBinderBase::OnBind() {
  // One table of events serves both removal and adding, so a handler listed here is connected and
  // disconnected alike.
  const auto forEachEvent = [this](auto connect) {
    connect(dataList->OnAddObject, &ListBinderBase::HandleOnAdd);
    connect(dataList->OnInsertObject, &ListBinderBase::HandleOnInsert);
    connect(dataList->OnRemoveObject, &ListBinderBase::HandleOnRemove);
    connect(dataList->OnRemoveAt, &ListBinderBase::HandleOnRemoveAt);
    connect(dataList->OnChangeObject, &ListBinderBase::HandleOnChange);
    connect(dataList->OnClearObjects, &ListBinderBase::HandleOnClear);
  };
  // Kept against a plainly wrong result: bound again, the copy would take every change twice and show items twice.
  if (dataList) forEachEvent([this](auto& event, auto handler) { event.Remove(this, handler); });
  dataList = FindList();
  if (dataList) forEachEvent([this](auto& event, auto handler) { event.Add(this, handler); });
}

void ListBinderBase::HandleOnAdd(const Value& item) {
  orgDataList.push_back(item);
  OnListChanged(Change::Added, ItemCount() - 1);
}

void ListBinderBase::HandleOnInsert(int index, const Value& item) {
  // Kept against a crash: the index counts items from before the binding, which the copy lacks.
  if (index < 0 || index > ItemCount()) return;
  // An index equal to the count is allowed and appends: with three items, 0 to 3 pass.
  orgDataList.insert(orgDataList.begin() + index, item);
  OnListChanged(Change::Inserted, index);
}

void ListBinderBase::HandleOnRemove(const Value& item) {
  // Takes the first equal item. If there is none, the index equals the count, such as 3 for three
  // items, and the `Holds` test is there to turn it down.
  HandleOnRemoveAt(int(std::ranges::find(orgDataList, item) - orgDataList.begin()));
}

void ListBinderBase::HandleOnRemoveAt(int index) {
  // Kept against a crash, as for an insertion.
  if (!Holds(index)) return;
  // Told before the erase, while the old item can still be read at `index`.
  OnListChanging(Change::Removed, index);
  orgDataList.erase(orgDataList.begin() + index);
  OnListChanged(Change::Removed, index);
}

void ListBinderBase::HandleOnChange(int index, const Value& item) {
  // Kept against a crash, as for an insertion.
  if (!Holds(index)) return;
  OnListChanging(Change::Replaced, index);
  orgDataList[index] = item;
  OnListChanged(Change::Replaced, index);
}

void ListBinderBase::HandleOnClear() {
  OnListChanging(Change::Cleared, 0);
  orgDataList.clear();
  OnListChanged(Change::Cleared, 0);
}

IModule& ListBinderBase::ModuleOf(const Node& view) {
  IModule* module = view.TryGet<IModule>();
  if (!module) throw Error("The item view \"{}\" has no list-item view model", view.Name());
  return *module;
}

// Gives an empty ref for a none item or when the list supplies no row, so callers must test the
// result.
Ref<ListItem> ListBinderBase::NewRow(RecyclingList& list, Value item) {
  const Ref<ListItem> row = item.IsNone() ? nullptr : list.NewItem(item.ToText());
  if (!row) return {};
  row->seen = true;
  ModuleOf(row->GetNode()).SetOriginalData(item);
  return row;
}

}  // namespace tessaly::ui
