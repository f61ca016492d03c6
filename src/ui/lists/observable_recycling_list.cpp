/*
 * Feeds a recycling list from the binder's copy of the observable list. `InitListView` gives the
 * list a row count and a provider, and the provider turns each index asked for into a row. Later
 * changes only reload the count or refresh the shown rows.
 */
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::ui {

REGISTER_CLASS(ObservableSuperListBinder);

void ObservableRecyclingListBase::Reflect(Type<ObservableRecyclingListBase>& type) {
  type.Base<ListBinderBase>().Field("mRecyclingList", &ObservableRecyclingListBase::mRecyclingList);
}

RecyclingList& ObservableRecyclingListBase::ListView() {
  if (!mRecyclingList) mRecyclingList = Get<RecyclingList>();
  if (!mRecyclingList) throw Error("{} needs a RecyclingList on its node", ClassName());
  return *mRecyclingList;
}

void ObservableRecyclingListBase::Init(bool forceInit) {
  isInitListView = false;
  ListBinderBase::Init(forceInit);
}

void ObservableRecyclingListBase::Verify() {
  ListBinderBase::Verify();
  for (const Ref<Node>& row : ListView().templates) ModuleOf(*row);
}

void ObservableRecyclingListBase::InitListView(bool loop) {
  // A later call returns before `loop` is read, so the mode of the first call holds until `Init`
  // lowers the flag.
  if (std::exchange(isInitListView, true)) return RefreshListviewSize();
  isLoop = loop;
  ConnectNotices();
  const auto provider =
      loop ? &ObservableRecyclingListBase::OnGetItemWithLoop : &ObservableRecyclingListBase::OnGetItemNoLoop;
  ListView().Init(ViewCount(), this, std::bind_front(provider, this),
                  {.finishThreshold = 0.35f, .speedThreshold = 999999, .smoothTime = 0.1f});
}

void ObservableRecyclingListBase::ConnectNotices() {
  const auto connect = [this](auto& event, auto handler) { event.Add(this, handler); };
  RecyclingList& list = ListView();
  connect(list.DragBegan, &ObservableRecyclingListBase::OnBeginDrag);
  connect(list.DragEnded, &ObservableRecyclingListBase::OnEndDrag);
  connect(list.Dragged, &ObservableRecyclingListBase::OnDraggingAction);
  connect(list.NearestChanged, &ObservableRecyclingListBase::OnSnapNearestChanged);
  connect(list.SnapFinished, &ObservableRecyclingListBase::OnSnapItemFinished);
}

void ObservableRecyclingListBase::RefreshListviewSize() { ListView().Reload(ViewCount()); }

// A replacement keeps the count, so refreshing the shown rows is enough. An addition does nothing
// here, even after the set-up: the caller shows it with `InitListView` or `RefreshListviewSize`.
void ObservableRecyclingListBase::OnListChanged(Change change, int) {
  if (change == Change::Replaced) {
    ListView().RefreshShownItems();
  } else if (change != Change::Added) {
    RefreshListviewSize();
  }
}

Ref<ListItem> ObservableRecyclingListBase::OnGetItemWithLoop(int index) {
  // Indexes run on past the list's end in a loop: with 5 items, index 7 shows item 2. The count is
  // tested first because an empty list has nothing to wrap to.
  return ItemCount() > 0 ? GetItemByIndex(Wrap(index, ItemCount())) : nullptr;
}

}  // namespace tessaly::ui
