// The immediate-mode GUI of the debug overlays. Unlike everything else it measures from the top left, with y down, in
// logical screen pixels; inside a window or an area, from that one's top left. It costs nothing while nobody draws.
//
//     void OnCreated() override { Gui::Attach(this, &Meter::OnDrawGui); }
//     void OnDrawGui() {
//       box = Gui::Window(0, box, "Meter", [&] { if (Gui::Button({}, "Reset")) Reset(); });
//     }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/callback.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tessaly {

class Gui {
 public:
  /// Where a control goes. With none (`{}`), it comes next in the current group.
  using Place = std::optional<Rect>;

  struct LabelStyle {
    bool centered = false;
    Color color;
  };

  /// Ends what it began when it is destroyed or disposed, whichever comes first.
  class [[nodiscard]] Scope {
   public:
    explicit Scope(std::function<void()> end) : end(std::move(end)) {}
    Scope(Scope&& other) noexcept : end(std::exchange(other.end, nullptr)) {}
    ~Scope() { Dispose(); }

    void Dispose() {
      if (end) std::exchange(end, nullptr)();
    }

   private:
    std::function<void()> end;
  };

  /// Calls `draw` at the end of every frame in which `owner` is active and enabled. Only such calls may draw.
  template <class Owner, class Function>
  static void Attach(Owner* owner, Function draw) {
    AddDrawer(owner, {owner, std::move(draw)});
  }

  /// Whether a window of the last pass lies over a point of the `Screen`. What is below leaves such a press alone.
  static bool Covers(Vec2 screenPoint);

  /// Gives the rectangle back, moved if it was dragged. Ids tell apart the windows of one component.
  static Rect Window(int id, const Rect& rect, std::string_view title, const std::function<void()>& contents);
  /// Lets the current window be dragged by an area, where no control is. Call it after the controls.
  static void DragWindow(const Rect& area);

  /// Takes rich text.
  static void Label(const Place& place, std::string_view text, const LabelStyle& style);
  static void Label(const Place& place, std::string_view text) { Label(place, text, {}); }
  static void Box(const Rect& rect, const Color& color);
  /// These answer whether they were clicked or changed. A button that has a place takes rich text too.
  static bool Button(const Place& place, std::string_view text);
  static bool Toggle(const Place& place, bool& on, std::string_view text);
  static bool TextField(const Place& place, std::string& text);
  static bool TextArea(const Place& place, std::string& text);

  static Scope Horizontal();
  static Scope Vertical();
  static Scope Area(const Rect& rect);
  /// Fills the room that is left, or `height`. `position` is read and written.
  static Scope ScrollView(Vec2& position, float height = 0);
  /// The flexible spaces of a group share the room that its controls leave.
  static void FlexibleSpace();
  /// A flexible space now and one at the end.
  static Scope Centered();

  /// The tint multiplies the colours of what follows. Both start afresh for each component.
  static Color Tint();
  static void SetTint(const Color& color);
  static bool IsEnabled();
  static void SetEnabled(bool on);
  static Scope Tinted(const Color& color);
  static Scope Enabled(bool on);

 private:
  static void AddDrawer(Component* owner, Callback<> draw);
};

}  // namespace tessaly
