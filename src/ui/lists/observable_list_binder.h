// Shows a list as a grid of equal cells in the scroll view on its node. A fixed pool of views serves the visible lines
// and a few on either side; the free ones stay active, parked far away.
#pragma once

#include <deque>
#include <map>
#include "ui/lists/list_binder_base.h"

namespace tessaly::ui {

class ObservableListBinder : public ListBinderBase {
 public:
  struct Cell {
    std::string ToString() const { return fmt::format("({},{})", column, row); }
    auto operator<=>(const Cell&) const = default;

    int column = 0;
    int row = 0;
  };

  /// The lines strictly between these two have views.
  struct Band {
    int start;
    int end;
  };

  static constexpr int BOUND_BUFFERS = 3;
  static constexpr Vec2 HIDE_POSITION{1e9f, 1e9f};

  static void Reflect(Type<ObservableListBinder>& type);

  void Verify() override;

  /// Brings the views in step with the scroll position.
  void OnScroll();
  Band GetScrollRectBounds() const;
  bool IsVisible(Cell cell, std::optional<Band> rectBounds = {}) const;
  /// The first cell for an index beyond the last page.
  Cell GetCellByIndex(int targetIndex) const;
  /// Of the cell's top left corner, from the content's.
  Vec2 GetPositionByCell(Cell cell) const;

  /// Empty when the cell has no view.
  Ref<ViewModelBehaviour> GetItem(Cell cell) const;
  Ref<ViewModelBehaviour> GetItem(int index) const { return GetItem(GetCellByIndex(index)); }
  /// Whether a view shows an item now.
  bool IsActive(const Node& item) const;
  int PoolSize() const { return int(modulesPool.size() + activeCells.size()); }

  Ref<Node> contentTemplate;
  /// By default those of the scroll view.
  Ref<Node> contentRect, viewPort;
  /// The visible extent; by default the viewport's.
  Rect viewPortRect;
  /// Of a cell; by default the template's.
  float contentWidth = 0;
  float contentHeight = 0;
  Vec2 contentSpacing{};
  /// Moves the cells; it is not part of the content's size.
  Vec2 padding{};
  /// The columns and rows of a page. Pages follow one another along the scroll view, and each fills row by row.
  Vec2 grouping{};

 private:
  void OnBind() override;
  // Kept against a plainly wrong result: items handed to the views while they slept would never show.
  void OnEnabled() override { RefreshDataDict(0); }
  void OnListChanged(Change change, int index) override;

  void InitPool();
  void RecalculateBounds();
  /// Hands their items to the views of the indexes from `first` to `last`.
  void RefreshDataDict(int first, int last = std::numeric_limits<int>::max());
  void Fill(Cell cell);
  Ref<Node> GetModuleFromPool();
  void ReleaseModule(const Ref<Node>& view);

  int Along() const { return scrollRect->horizontal ? 0 : 1; }
  Vec2 Step() const { return Vec2(contentWidth, contentHeight) + contentSpacing; }
  int VisibleLines() const;
  int Pages() const { return (ItemCount() + pageColumns * pageRows - 1) / (pageColumns * pageRows); }
  int IndexOf(Cell cell) const;

  Ref<ScrollView> scrollRect;
  int pageColumns = 1;
  int pageRows = 1;
  std::deque<Ref<Node>> modulesPool;
  std::map<Cell, Ref<Node>> activeCells;
};

}  // namespace tessaly::ui
