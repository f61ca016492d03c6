/*
 * Lays a list out as a grid of equal cells and gives views only to the lines near the visible
 * band. Binding settles the sizes and fills the pool before the base class binds the list. After
 * that, scrolling and list changes lead to `OnScroll`, which takes back the views that left the
 * band and then fills its empty cells. A view waits in `modulesPool` or stands in `activeCells`.
 * `GetCellByIndex` and `IndexOf` must stay inverses of each other, or views would show the wrong
 * items.
 */
#include "ui/lists/observable_list_binder.h"

#include <algorithm>

#include <cmath>

namespace tessaly::ui {

REGISTER_CLASS(ObservableListBinder);

void ObservableListBinder::Reflect(Type<ObservableListBinder>& type) {
  using Self = ObservableListBinder;
  type.Base<ListBinderBase>()
      .Field("contentRect", &Self::contentRect)
      .Field("viewPort", &Self::viewPort)
      .Field("viewPortRect", &Self::viewPortRect)
      .Field("contentWidth", &Self::contentWidth)
      .Field("contentHeight", &Self::contentHeight)
      .Field("contentSpacing", &Self::contentSpacing)
      .Field("padding", &Self::padding)
      .Field("grouping", &Self::grouping)
      .Field("contentTemplate", &Self::contentTemplate);
}

void ObservableListBinder::Verify() {
  ListBinderBase::Verify();
  if (!Get<ScrollView>() || !contentTemplate) throw Error("{} needs a scroll view and a contentTemplate", ClassName());
  // Called only for its throw, so a template without a list-item view model is reported here.
  ModuleOf(*contentTemplate);
}

void ObservableListBinder::OnBind() {
  scrollRect = Get<ScrollView>();
  // An unset `grouping` is zero, and the lower bound of 1 keeps the page size from becoming a zero
  // divisor.
  pageColumns = std::max(1, TruncateToInt(grouping.x));
  pageRows = std::max(1, TruncateToInt(grouping.y));
  if (contentWidth == 0) contentWidth = contentTemplate->Size().x;
  if (contentHeight == 0) contentHeight = contentTemplate->Size().y;
  if (!contentRect) contentRect = scrollRect->content;
  if (!viewPort) viewPort = &scrollRect->Viewport();
  if (viewPortRect.Size()[Along()] == 0) viewPortRect = viewPort->LocalRect();
  // Kept against a crash: with no step, the pool and the visible band would be counted in billions.
  if (Step()[Along()] < 1) throw Error("The cells of \"{}\" have no size", GetNode().Path());

  // The pool comes before the base binding because a list change can reach `Fill`, which silently
  // shows nothing when the pool is empty.
  InitPool();
  ListBinderBase::OnBind();
  scrollRect->onValueChanged.RemoveAll(this);
  scrollRect->onValueChanged.Add(this, [this](Vec2) { OnScroll(); });
  contentTemplate->SetActive(false);
}

int ObservableListBinder::VisibleLines() const {
  return RoundToInt(std::abs(viewPortRect.Size()[Along()]) / Step()[Along()]);
}

void ObservableListBinder::InitPool() {
  ModuleOf(*contentTemplate);
  const Vec2 authored = contentTemplate->Size();
  const Vec2 size(authored.x > 0 ? authored.x : contentWidth, authored.y > 0 ? authored.y : contentHeight);
  // A forced binding makes a pool of its own beside the first.
  const int poolSize = (Along() == 0 ? pageRows : pageColumns) * (VisibleLines() + 2 * BOUND_BUFFERS);
  // Scrolling vertically with 3 page columns and 5 visible lines makes 3 * (5 + 6) = 33 views. The
  // band spans 10 lines at most, so one line of views is spare.
  for (int i = 0; i < poolSize; ++i) {
    const Ref<Node> view = contentTemplate->Clone(contentRect);
    // The whole placement is set before `ReleaseModule` parks the view; the other order would
    // overwrite the parking position.
    view->place = {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .sizeDelta = size};
    ReleaseModule(view);
    view->SetActive(true);
  }
}

Ref<Node> ObservableListBinder::GetModuleFromPool() {
  if (modulesPool.empty()) return {};
  const Ref<Node> view = modulesPool.front();
  modulesPool.pop_front();
  return view;
}

void ObservableListBinder::ReleaseModule(const Ref<Node>& view) {
  view->place.position = HIDE_POSITION;
  modulesPool.push_back(view);
}

ObservableListBinder::Cell ObservableListBinder::GetCellByIndex(int targetIndex) const {
  // With pages of 3 columns and 2 rows, index 8 is the third place of the second page. Scrolling
  // horizontally that is column 1 * 3 + 2 = 5, row 0; vertically it is column 2, row 2. `IndexOf`
  // turns both back into 8.
  const int perPage = pageColumns * pageRows;
  if (targetIndex < 0 || targetIndex >= Pages() * perPage) return {};
  if (scrollRect->horizontal) {
    return {targetIndex / perPage * pageColumns + targetIndex % pageColumns, targetIndex % perPage / pageColumns};
  }
  return scrollRect->vertical ? Cell{targetIndex % pageColumns, targetIndex / pageColumns} : Cell{};
}

int ObservableListBinder::IndexOf(Cell cell) const {
  return (cell.column / pageColumns * pageRows + cell.row) * pageColumns + cell.column % pageColumns;
}

Vec2 ObservableListBinder::GetPositionByCell(Cell cell) const {
  return (padding + Vec2(cell.column, cell.row) * Step()) * Vec2(1, -1);
}

ObservableListBinder::Band ObservableListBinder::GetScrollRectBounds() const {
  const int first = FloorToInt(std::abs(contentRect->place.position[Along()]) / Step()[Along()]);
  return {first - BOUND_BUFFERS, first + VisibleLines() + BOUND_BUFFERS};
}

bool ObservableListBinder::IsVisible(Cell cell, std::optional<Band> rectBounds) const {
  const Band band = rectBounds ? *rectBounds : GetScrollRectBounds();
  const int line = Along() == 0 ? cell.column : cell.row;
  return band.start < line && line < band.end;
}

void ObservableListBinder::OnScroll() {
  const Band band = GetScrollRectBounds();
  // Views are given back before any cell is filled, since `Fill` draws on the same pool. Cells
  // past the end of a shortened list go too.
  std::erase_if(activeCells, [&](const auto& entry) {
    const bool leaves = !IsVisible(entry.first, band) || !Holds(IndexOf(entry.first));
    if (leaves) ReleaseModule(entry.second);
    return leaves;
  });
  const int across = Along() == 0 ? pageRows : pageColumns;
  for (int line = std::max(band.start + 1, 0); line < band.end; ++line) {
    for (int place = 0; place < across; ++place) Fill(Along() == 0 ? Cell{line, place} : Cell{place, line});
  }
}

void ObservableListBinder::Fill(Cell cell) {
  if (!Holds(IndexOf(cell)) || activeCells.contains(cell)) return;
  const Ref<Node> view = GetModuleFromPool();
  if (!view) return;
  view->place.position = GetPositionByCell(cell);
  // The cell is registered before the view gets its item: if the view then changes the list, a
  // nested `OnScroll` finds the cell taken.
  activeCells[cell] = view;
  ModuleOf(*view).SetOriginalData(GetObjectByIndex(IndexOf(cell)));
}

void ObservableListBinder::RecalculateBounds() {
  if (!scrollRect->horizontal && !scrollRect->vertical) return;
  Vec2 cells(pageColumns, pageRows);
  cells[Along()] *= float(Pages());
  contentRect->SetSize(cells * Step());
}

void ObservableListBinder::RefreshDataDict(int first, int last) {
  // A view may change the list when it is given its item, so the walk is over a copy.
  for (const auto& [cell, view] : std::map(activeCells)) {
    const int index = IndexOf(cell);
    if (index >= first && index <= last && Holds(index)) ModuleOf(*view).SetOriginalData(GetObjectByIndex(index));
  }
}

void ObservableListBinder::OnListChanged(Change change, int index) {
  if (change == Change::Replaced) return RefreshDataDict(index, index);
  RecalculateBounds();
  // An insertion or removal shifts the items behind it, so the views from `index` on are handed
  // theirs again. `OnScroll` follows to release cells without an item and fill new ones; it leaves
  // occupied cells as they are.
  if (change != Change::Added) RefreshDataDict(index);
  if (change != Change::Added || IsVisible(GetCellByIndex(index))) OnScroll();
}

Ref<ViewModelBehaviour> ObservableListBinder::GetItem(Cell cell) const {
  const auto entry = activeCells.find(cell);
  return entry == activeCells.end() ? nullptr : &ModuleOf(*entry->second).VM();
}

bool ObservableListBinder::IsActive(const Node& item) const {
  return std::ranges::any_of(activeCells, [&](const auto& entry) { return entry.second == &item; });
}

}  // namespace tessaly::ui
