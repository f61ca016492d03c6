// A Material icon, by its name, centred in the node's rectangle.
#pragma once

#include <string>

#include "platform/canvas/graphic.h"
#include "platform/graphics/text/text_layout.h"

namespace tessaly {

/// A checked icon name, so that a template with a wrong one fails where it is loaded.
struct IconName {
  /// Throws when there is no such icon. The empty name shows nothing.
  static IconName FromText(std::string_view name);

  std::string name;
  char32_t character = 0;
};

class Icon : public Graphic {
 public:
  static void Reflect(Type<Icon>& type);

  const std::string& Name() const { return icon.name; }
  /// Takes a name such as "play_arrow"; throws when there is no such icon.
  void SetIcon(std::string_view name) { icon = IconName::FromText(name); }

  float PreferredWidth() const override { return size; }
  float PreferredHeight(float) const override { return size; }
  void Draw(DrawList& list, const DrawState& state) override;

  float size = 0;  ///< 0 fills the rectangle's shorter side.

 private:
  IconName icon;
  MotionWatch motion;
};

}  // namespace tessaly
