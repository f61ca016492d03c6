// Uses the interface as a player does: by what can be seen, and through real touches.
#pragma once

#include "support/engine_test.h"

namespace tessaly::test {

/// A `target` is a node's name, the end of its path with any gaps ("Shop/Buy"), or the whole text of a label. Of
/// several matches, one that a finger can reach is preferred. What acts on a missing target throws, listing the texts
/// in sight.
class UiDriver {
 public:
  explicit UiDriver(HeadlessHost& host) : host(host) {}

  /// Empty unless the target is on the screen and not faded out. It may lie under a dialog.
  Ref<Node> Find(std::string_view target) const;
  bool Sees(std::string_view target) const { return bool(Find(target)); }
  /// Whether a tap would get to it now: it is in sight, not covered, and its control is usable.
  bool CanTap(std::string_view target) const;
  /// Runs frames until the target is seen; false after `limit` seconds.
  bool WaitFor(std::string_view target, float limit = 10);

  /// Waits up to three seconds for the target to take taps, scrolling to it if need be, and taps it.
  void Tap(std::string_view target);
  /// Taps where the node is, whatever lies over it.
  void Tap(const Node& node);
  /// Taps an input field, empties it and types.
  void Type(std::string_view target, std::string_view text);
  /// Drags from the target's centre; the distance is in design units, y up.
  void Swipe(std::string_view target, Vec2 distance, float seconds = 0.2f);
  /// Turns the wheel over the target; negative notches scroll down.
  void Wheel(std::string_view target, float notches);
  /// Brings the target wholly into its scroll views, leafing through recycling lists for a row that has no view yet.
  Ref<Node> ScrollTo(std::string_view target);

  /// Of the first label in sight at or below the target.
  std::string TextOf(std::string_view target) const;
  /// Without tags, in the order of the tree.
  std::vector<std::string> Texts(const Ref<Node>& below = {}) const;
  /// A line for each label in sight that has no room in its box or on the screen, and for each pair that overlap with
  /// nothing between them. Text that ends in an ellipsis counts only when `strict`.
  std::vector<std::string> TextFaults(bool strict = false) const;

 private:
  Ref<Node> Need(std::string_view target) const;
  Ref<Node> Search(std::string_view target);

  HeadlessHost& host;
};

/// A running engine with an empty canvas.
class CanvasTest : public EngineTest {
 protected:
  using EngineTest::EngineTest;

  /// Builds template XML on the canvas and runs a frame.
  Ref<Node> Show(const std::string& xml);

  Ref<Node> canvas = Build("<Node name='Canvas'><Canvas/></Node>");
  UiDriver ui{host};
};

}  // namespace tessaly::test
