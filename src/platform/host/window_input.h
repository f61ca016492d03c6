// Turns SDL's mouse, finger, key and text events into `Input`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/input.h"

union SDL_Event;

namespace tessaly {

class WindowInput {
 public:
  /// `picture` is where the game lies in the window, in fractions from its top left.
  void SetLayout(Vec2 windowSize, const Rect& picture);
  void Handle(const SDL_Event& event);
  void CancelTouches();

 private:
  /// What presses: the mouse, or a finger of a touch screen.
  struct Contact {
    int64_t device, finger;

    bool operator==(const Contact&) const = default;
  };

  void Feed(Contact contact, TouchPhase phase, Vec2 windowFraction);

  Vec2 windowSize{1, 1};
  Rect picture{{0, 0}, {1, 1}};
  /// By finger id. A new contact takes the lowest free one, so the mouse alone is finger 0.
  std::vector<std::optional<Contact>> contacts;
};

}  // namespace tessaly
