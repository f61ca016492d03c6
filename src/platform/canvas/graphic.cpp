/*
 * Lists what graphics have in common for reflection; alpha is a property that reads and writes
 * `color.a`.
 */
#include "platform/canvas/graphic.h"

namespace tessaly {

void Graphic::Reflect(Type<Graphic>& type) {
  type.Field("color", &Graphic::color)
      .Field("blocksInput", &Graphic::blocksInput)
      .Field("order", &Graphic::order)
      .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
}

}  // namespace tessaly
