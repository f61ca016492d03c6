#include "ui/widgets/marquee.h"

#include "core/util/vel_helpers.h"

namespace tessaly::ui {

float MarqueeStart(const Node& box, const Node& text, bool centred) {
  return centred ? (box.place.sizeDelta.x - text.place.sizeDelta.x) * 0.5f : 0;
}

void MarqueeStep(Node& text, Node& copy, float loopLength, float distance) {
  for (Node* node : {&text, &copy}) {
    const float x = node->LocalPosition().x - distance;
    core::VelHelpers::SetLocalX(*node, x <= -loopLength ? x + 2 * loopLength : x);
  }
}

}  // namespace tessaly::ui
