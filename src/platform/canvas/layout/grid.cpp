/*
 * Arranges the participating children in equal cells and reports the size they need. Measuring and
 * placing share `ColumnsIn` and `Span`, so a height asked for a width agrees with the rows that
 * `Apply` then fills.
 */
#include "platform/canvas/layout/grid.h"

#include <algorithm>

namespace tessaly {

REGISTER_CLASS(Grid);

void Grid::Reflect(Type<Grid>& type) {
  type.Base<LayoutGroup>()
      .Field("cellSize", &Grid::cellSize)
      .Field("spacing", &Grid::spacing)
      .Field("columns", &Grid::columns)
      .Field("align", &Grid::align);
}

int Grid::CellCount() const {
  int count = 0;
  // `Of` gives an active child without a `LayoutElement` a new one, so even counting can add
  // components.
  for (int index = 0; index < GetNode().ChildCount(); ++index) count += !!LayoutElement::Of(GetNode().Child(index));
  return count;
}

int Grid::ColumnsIn(float width) const {
  if (columns > 0) return columns;
  constexpr float kRounding = 0.01f;
  // The last cell needs no spacing after it, so one is added to the room: cells of 200 spaced by
  // 10 in 620 give 630 / 210 = 3. At least one column keeps the row divisions valid.
  return std::max(1, FloorToInt((width - PaddingSize().x + spacing.x + kRounding) / (cellSize.x + spacing.x)));
}

float Grid::Span(int axis, int cells) const {
  return cells > 0 ? float(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

float Grid::PreferredWidth() const { return Span(0, columns > 0 ? columns : CellCount()) + PaddingSize().x; }

float Grid::PreferredHeight(float width) const {
  return Span(1, CeilToInt(double(CellCount()) / ColumnsIn(width))) + PaddingSize().y;
}

void Grid::Apply() {
  const Node& node = GetNode();
  const float width = node.Size().x;
  const int perRow = ColumnsIn(width);
  const int count = CellCount();
  for (int index = 0, cell = 0; index < node.ChildCount(); ++index) {
    if (!LayoutElement::Of(node.Child(index))) continue;
    const int row = cell / perRow;
    // Each row is aligned by its own cells: with 7 cells in rows of 3, the last row has one.
    const float spare = width - PaddingSize().x - Span(0, std::min(perRow, count - row * perRow));
    const Vec2 first(padding.left + spare * Fraction(align), padding.top);
    Place(node.Child(index), first + Vec2(cell % perRow, row) * (cellSize + spacing), cellSize);
    ++cell;
  }
}

}  // namespace tessaly
