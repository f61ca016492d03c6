/*
 * Translates SDL events into calls on Input. Mouse and fingers share one path: a position becomes
 * a fraction of the window, then of the picture, then a point on the Screen. The index of a
 * contact's slot is its finger id, held from press to release. Positions are only right while
 * SetLayout matches the window.
 */
#include "platform/host/window_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/host/screen.h"

namespace tessaly {
namespace {

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},  {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},  {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_c, Key::Copy},         {SDLK_v, Key::Paste}};

void FeedKey(const SDL_KeyboardEvent& event) {
  const auto known = std::ranges::find(kKeys, event.keysym.sym, &std::pair<SDL_Keycode, Key>::first);
  // Other keys are dropped here; the characters they type arrive as text events.
  if (known == std::end(kKeys)) return;
  const Key key = known->second;
  const bool down = event.state == SDL_PRESSED;
  const bool needsControl = key == Key::Copy || key == Key::Paste;
  // Control is needed for the press only. If it is let go before the letter, the release must
  // still get through, or the key would stay held.
  if (!down || !needsControl || (event.keysym.mod & KMOD_CTRL)) Engine::Use<Input>().FeedKey(key, down);
}

}  // namespace

void WindowInput::SetLayout(Vec2 size, const Rect& area) {
  windowSize = size;
  picture = area;
}

void WindowInput::Handle(const SDL_Event& event) {
  // SDL repeats touches as mouse events and may do the reverse; those carry the ids that are skipped here.
  constexpr Contact kMouse{SDL_MOUSE_TOUCHID, 0};
  const auto feedFinger = [&](TouchPhase phase) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId != SDL_MOUSE_TOUCHID) Feed({finger.touchId, finger.fingerId}, phase, {finger.x, finger.y});
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // Mouse positions come in window units and finger positions already as fractions, so only
      // the mouse is divided by the window size.
      return Feed(kMouse, event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended,
                  Vec2(event.button.x, event.button.y) / windowSize);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      return Feed(kMouse, TouchPhase::Moved, Vec2(event.motion.x, event.motion.y) / windowSize);
    case SDL_FINGERDOWN:
      return feedFinger(TouchPhase::Began);
    case SDL_FINGERMOTION:
      return feedFinger(TouchPhase::Moved);
    case SDL_FINGERUP:
      return feedFinger(TouchPhase::Ended);
    case SDL_MOUSEWHEEL:
      return Engine::Use<Input>().FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return FeedKey(event.key);
    case SDL_TEXTINPUT:
      return Engine::Use<Input>().FeedText(event.text.text);
  }
}

void WindowInput::Feed(Contact contact, TouchPhase phase, Vec2 windowFraction) {
  // With a picture from 0.25 to 0.75 across and the full height, the window point (0.5, 0.25)
  // becomes (0.5, 0.25) here and (540, 1440) on a 1080 by 1920 screen, as y is flipped below. A
  // drag that leaves the picture is not clamped and gives positions off the screen.
  const Vec2 inPicture = (windowFraction - picture.min) / picture.Size();
  auto slot = std::ranges::find(contacts, std::optional(contact));
  if (slot == contacts.end()) {
    // A press on the bars is no touch. A mouse that only moves gets a free id, which moves the pointer alone.
    if (phase == TouchPhase::Ended || (phase == TouchPhase::Began && !picture.Contains(windowFraction))) return;
    slot = std::ranges::find(contacts, std::optional<Contact>());
    // Growing may move the vector's storage, so the iterator is taken anew.
    if (slot == contacts.end()) slot = contacts.emplace(slot);
  }
  if (phase == TouchPhase::Began) *slot = contact;
  // The slot is emptied, not erased: its index is still needed below, and the other contacts keep
  // their ids. If the mouse is 0 and a finger 1, lifting the mouse leaves the finger at 1 and
  // frees 0 for the next press.
  if (phase == TouchPhase::Ended) slot->reset();
  Engine::Use<Input>().FeedTouch(static_cast<int>(slot - contacts.begin()), phase,
                                 Vec2(inPicture.x, 1 - inPicture.y) * Screen::Size());
}

void WindowInput::CancelTouches() {
  // Contacts still down are forgotten, so their later moves shift only the pointer and their
  // release is ignored until they press again.
  contacts.clear();
  Engine::Use<Input>().CancelTouches();
}

}  // namespace tessaly
