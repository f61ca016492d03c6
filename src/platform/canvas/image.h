// A sprite or, without one, a plain shape: panel, pill, circle, ring or glow.
#pragma once

#include "platform/canvas/graphic.h"
#include "platform/graphics/sprite.h"

namespace tessaly {

NAMED_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
NAMED_ENUM(FillMethod, Horizontal, Vertical, Radial);
/// Where a fill begins. `Start` is the left, the bottom, or twelve o'clock; `End` is the opposite.
NAMED_ENUM(FillOrigin, Start, End);

class Image : public Graphic {
 public:
  static void Reflect(Type<Image>& type);

  Image() { blocksInput = true; }

  /// Gives the node the size of the sprite.
  void SetNativeSize();

  float PreferredWidth() const override { return PreferredSize().x; }
  float PreferredHeight(float) const override { return PreferredSize().y; }
  void Draw(DrawList& list, const DrawState& state) override;
  void Prepare(const DrawState& state, float low, float high,
               std::span<const std::shared_ptr<Sprite>> others) const override;

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;  ///< Fits the sprite inside the rectangle.
  Blend blend = Blend::Normal;

  /// For the type Filled. A bar without a sprite keeps its rounded ends; everything else is cut off.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  bool fillClockwise = true;

  /// These three shape a simple or filled sprite too.
  float radius = 0;     ///< Of the corners. Half the shorter side or more makes a pill or a circle.
  float thickness = 0;  ///< Above 0, only a band this wide inside the edge is drawn: a frame or a ring.
  float softness = 0;   ///< The edge fades over this distance to either side.

  /// Multiplied by `color`.
  Gradient gradient = Gradient::None;
  Color gradientFrom;
  Color gradientTo;
  bool gradientEnabled = true;

  /// A line along the inside of the edge. It keeps its own alpha, so that a clear panel can have one.
  float outline = 0;
  Color outlineColor;

  /// A soft copy of the shape behind it, fading over this distance: a glow, or with an offset a shadow.
  float glow = 0;
  Color glowColor = Color::Black().WithAlpha(0.4f);
  Vec2 glowOffset{};

 private:
  Vec2 PreferredSize() const;
  /// Where `shown` is drawn in `rect`: all of it, or the part that keeps its aspect.
  Rect ShownRect(const Rect& rect, const Sprite* shown) const;
  Paint MakePaint(const DrawState& state) const;
  void DrawLayers(DrawList& list, const DrawState& state, const Rect& rect) const;
  void DrawBody(DrawList& list, const DrawState& state, const Rect& rect) const;
  void DrawBar(DrawList& list, const DrawState& state, Rect rect, float amount) const;
  void DrawSector(DrawList& list, const DrawState& state, const Rect& rect, float fromTurn, float toTurn) const;
};

}  // namespace tessaly
