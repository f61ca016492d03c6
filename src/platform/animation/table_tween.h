// Tweens described by a table of named arguments, for callers that name their completion method as text.
#pragma once

#include "platform/animation/tween.h"
#include "platform/data/json.h"

namespace tessaly {

/// Each takes "time", "delay", "easetype" (an `Ease`), and "oncomplete" with "oncompletetarget" (a node; the tweened
/// one when absent).
struct TableTween {
  /// To "position", in the world unless "islocal".
  static Tween MoveTo(const Ref<Node>& node, const ValueMap& arguments);
  /// From "from" to "to", handing each value to the method "onupdate" of "onupdatetarget".
  static Tween ValueTo(const Ref<Node>& node, const ValueMap& arguments);
  /// To "scale".
  static Tween ScaleTo(const Ref<Node>& node, const ValueMap& arguments);
};

}  // namespace tessaly
