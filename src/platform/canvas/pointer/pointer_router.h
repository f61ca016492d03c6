// Turns each frame's touches and wheel turns into calls on the handlers of pointer.h. The first canvas starts it.
#pragma once

#include "platform/canvas/pointer/pointer.h"
#include "platform/host/input.h"

namespace tessaly {

class PointerRouter : public System {
 public:
  /// How far a finger may wander, in design units, before its press becomes a drag.
  static constexpr float kDragThreshold = 20;

  void Run(Phase phase) override;

  /// Every press, ahead of its handlers, with the node that it landed on (empty for none).
  Event<const Ref<Node>&> Pressed;

 private:
  struct Finger {
    Pointer pointer;
    Ref<Node> hit;
    Ref<Node> pressed;
    Ref<Node> dragged;
    bool over = true;
    bool moved = false;
  };

  void Press(const Touch& touch);
  void Follow(Finger& finger, const Touch& touch);
  void BeginDrag(Finger& finger);
  void Release(const Finger& finger);
  void TurnWheel(Vec2 notches);

  std::vector<Finger> fingers;
};

}  // namespace tessaly
