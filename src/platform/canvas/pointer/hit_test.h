// Where the nodes of a canvas are on the screen, and which of them a finger would meet.
#pragma once

#include "platform/scene/component.h"

namespace tessaly {

/// The node of the topmost graphic that blocks input at a point of the screen; empty when there is none.
Ref<Node> HitTest(Vec2 screenPoint);

/// False below a `CanvasGroup` that is not interactable.
bool GroupsAllowInteraction(const Node& node);

/// The upright bounds of a node on the screen. Without area for a node under no canvas.
Rect ScreenRect(const Node& node);
/// The part of the screen that the masks at and above a node leave open.
Rect ScreenClip(const Node& node);
/// Whether the node is active and some of it is inside the screen and its masks. It may still be covered or faded out.
bool IsOnScreen(const Node& node);

/// Tells when its node comes into sight and leaves it, in the sense of `IsOnScreen`.
class VisibilityWatch : public Component {
 public:
  static void Reflect(Type<VisibilityWatch>& type);

  WiredEvent<> onBecameVisible, onBecameInvisible;

 private:
  void OnLateFrame() override;
  void OnDisabled() override { visible = false; }

  bool visible = false;
};

}  // namespace tessaly
