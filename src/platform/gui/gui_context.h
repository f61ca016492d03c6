// What the GUI's controls and its frame loop share. Private to this folder, but for `DrawGui`.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/graphics/text/text_layout.h"

struct ImGuiContext;

namespace tessaly {

class GuiContext {
 public:
  static constexpr float kFontSize = 14;

  /// A label is drawn by our own text code, which knows rich text, from a marker in the library's draw list.
  struct Text {
    TextLayout layout;
    Vec2 corner;
    Color color;
  };

  /// A horizontal or vertical group, or the inside of a window or an area.
  struct Group {
    int axis;  ///< 0 across, 1 down.
    float room;
    size_t index;
    int items = 0;
    int flexibleSpaces = 0;
  };

  /// The one that is running a pass. Throws outside a pass.
  static GuiContext& Current();

  GuiContext();
  ~GuiContext();

  void BeginPass();
  void EndPass();
  /// Adds the last pass to a frame.
  void Draw(DrawList& list) const;

  /// Around the drawing of one component.
  void BeginDrawer(int id);
  void EndDrawer();
  void BeginGroup(int axis);
  void EndGroup();

  Color tint;
  bool enabled = true;
  Vec2 dragged{};  ///< How far the current window has been dragged in this pass.
  int fields = 0;  ///< Controls so far, which gives each its identity.
  std::vector<Rect> windows;
  std::deque<Text> texts;
  std::vector<Group> groups;
  /// The length of each flexible space, by the index of its group. It is measured in one pass and used in the next.
  std::vector<float> flexibleLengths;

 private:
  void ReadInput();

  ImGuiContext* context;
  std::shared_ptr<Texture> fontTexture;
  size_t groupCount = 0;
  bool typing = false;
};

/// Adds the overlays of the last frame, if there were any.
void DrawGui(DrawList& list);

}  // namespace tessaly
