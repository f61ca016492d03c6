// The screen as game code sees it. Positions on it are in logical pixels from the bottom-left corner; drawing uses the
// window's real pixels whatever the logical size is.
#pragma once

#include "platform/base/math.h"
#include "platform/host/engine.h"

namespace tessaly {

class Screen : public System {
 public:
  static constexpr Vec2 kDesignSize{1080, 1920};

  static Vec2 Size() { return Engine::Use<Screen>().size; }
  static int Width() { return int(Size().x); }
  static int Height() { return int(Size().y); }
  static void SetResolution(int width, int height) { Engine::Use<Screen>().size = Vec2(width, height); }

  /// The part that no notch or system bar covers.
  static Rect SafeArea() {
    const Screen& self = Engine::Use<Screen>();
    return {self.safeFraction.min * self.size, self.safeFraction.max * self.size};
  }
  /// For hosts: the safe area as fractions of the screen.
  static void SetSafeArea(Rect fraction) { Engine::Use<Screen>().safeFraction = fraction; }

  /// Wishes of the game, which the window host follows.
  int targetFrameRate = 60;
  bool keepAwake = false;
  bool busy = false;  ///< Shows the system's own sign of waiting.

 private:
  Vec2 size = kDesignSize;
  Rect safeFraction{{0, 0}, {1, 1}};
};

}  // namespace tessaly
