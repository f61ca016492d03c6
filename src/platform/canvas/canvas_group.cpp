/*
 * Makes the group's alpha and its two input switches reachable by name through reflection.
 */
#include "platform/canvas/canvas_group.h"

namespace tessaly {

REGISTER_CLASS(CanvasGroup);

void CanvasGroup::Reflect(Type<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksInput", &CanvasGroup::blocksInput);
}

}  // namespace tessaly
