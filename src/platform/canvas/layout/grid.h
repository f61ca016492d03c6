// Equal cells, filled row by row from the top left.
#pragma once

#include "platform/canvas/layout/layout.h"

namespace tessaly {

class Grid : public LayoutGroup {
 public:
  static void Reflect(Type<Grid>& type);

  void Apply() override;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

  Vec2 cellSize{200, 200};
  Vec2 spacing{};
  int columns = 0;  ///< 0 takes as many as fit.
  /// Of each row, within the width.
  Alignment align = Alignment::Start;

 private:
  int CellCount() const;
  int ColumnsIn(float width) const;
  float Span(int axis, int cells) const;
};

}  // namespace tessaly
