// Touches, keys and typed text, as they stand in the current frame. The mouse is finger 0.
#pragma once

#include <bitset>
#include <span>

#include "platform/base/math.h"
#include "platform/host/engine.h"

namespace tessaly {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// On the `Screen`.
  Vec2 position{};
  Vec2 delta{};

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Back, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, PageUp, PageDown, Copy, Paste };

class Input : public System {
 public:
  /// Every finger that is down, or that lifted this frame. Each is seen as `Began` for one frame and as over for
  /// another, however short the tap.
  static std::span<const Touch> Touches() { return Engine::Use<Input>().touches; }
  /// Where the mouse or the last finger is, pressed or not.
  static Vec2 PointerPosition() { return Engine::Use<Input>().now.pointer; }
  /// Notches turned this frame; y is positive away from the player.
  static Vec2 Wheel() { return Engine::Use<Input>().now.wheel; }

  static bool WasPressed(Key key) { return Engine::Use<Input>().now.pressed[size_t(key)]; }
  /// Pressed this frame, or repeated by the keyboard while held.
  static bool WasTyped(Key key) { return Engine::Use<Input>().now.typed[size_t(key)]; }
  static bool WasReleased(Key key) { return Engine::Use<Input>().now.released[size_t(key)]; }
  static bool IsHeld(Key key) { return Engine::Use<Input>().now.held[size_t(key)]; }
  static const std::string& TypedText() { return Engine::Use<Input>().now.text; }

  /// While off, a finger that lands beside another is ignored.
  static void SetMultiTouch(bool on) { Engine::Use<Input>().multiTouch = on; }

  // For hosts. What is fed shows from the next frame on.
  /// `Moved` for a finger that is not down moves the pointer only.
  void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
  /// Ends every touch, as when the window loses the focus.
  void CancelTouches();
  void FeedKey(Key key, bool down);
  void FeedText(std::string_view text) { next.text += text; }
  void FeedWheel(Vec2 notches) { next.wheel += notches; }
  void BeginFrame();

 private:
  struct Frame {
    std::bitset<32> pressed, typed, released, held;
    std::string text;
    Vec2 wheel{};
    Vec2 pointer{};
  };

  /// False when the change must wait for the next frame.
  bool Apply(const Touch& change);

  std::vector<Touch> touches;
  std::vector<Touch> changes;
  Frame now;
  Frame next;
  bool multiTouch = true;
};

}  // namespace tessaly
