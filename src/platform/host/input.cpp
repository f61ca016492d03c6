/*
 * Collects input between frames and publishes it in BeginFrame. Keys, text and wheel are swapped
 * in as a whole, while touch changes queue up and are applied one by one, so that a quick tap
 * still shows both its phases.
 */
#include "platform/host/input.h"

#include <algorithm>

namespace tessaly {

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
  changes.push_back({fingerId, phase, position});
  next.pointer = position;
}

void Input::CancelTouches() {
  changes.clear();
  for (const Touch& touch : touches) changes.push_back({touch.fingerId, TouchPhase::Canceled, touch.position});
}

void Input::FeedKey(Key key, bool down) {
  const size_t bit = size_t(key);
  if (down) next.typed.set(bit);
  // A repeat leaves the held state as it is, so it counts as typed but not as pressed.
  if (down != next.held[bit]) (down ? next.pressed : next.released).set(bit);
  next.held[bit] = down;
}

void Input::BeginFrame() {
  // Held keys and the pointer carry over; the rest starts empty.
  now = std::exchange(next, {.held = next.held, .pointer = next.pointer});

  std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  // Once a change of one finger waits, its later ones wait behind it; other fingers go on.
  auto waiting = changes.begin();
  for (const Touch& change : changes) {
    // Began, Ended, Began of one finger, fed together, thus take three frames in order.
    const bool blocked = std::ranges::count(changes.begin(), waiting, change.fingerId, &Touch::fingerId) > 0;
    if (blocked || !Apply(change)) *waiting++ = change;
  }
  changes.erase(waiting, changes.end());
}

bool Input::Apply(const Touch& change) {
  const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
  if (touch == touches.end()) {
    if (change.phase == TouchPhase::Began && (multiTouch || touches.empty())) touches.push_back(change);
    // Changes of an unknown or ignored finger are used up here, or they would wait forever.
    return true;
  }
  if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
  // Several moves in one frame add up: 10 to 14 to 20 gives 10.
  touch->delta += change.position - touch->position;
  touch->position = change.position;
  touch->phase = change.IsOver() ? change.phase : TouchPhase::Moved;
  return true;
}

}  // namespace tessaly
