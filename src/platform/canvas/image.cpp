/*
 * Draws a sprite or a plain shape in layers: glow, body, then outline. `Draw` picks the route by
 * the filled amount: a full image goes straight to the layers, a bar is narrowed or cut along one
 * axis, and a radial fill is made of up to two sectors. Cuts work on what the list has received
 * since a mark, so the mark has to be taken before the layers are drawn.
 */
#include "platform/canvas/image.h"

#include <algorithm>
#include <cmath>

namespace tessaly {
namespace {

/// Keeps what was drawn since `mark` on the side of a local line that `inward` points to.
void Cut(DrawList& list, size_t mark, const Affine& toPixels, Vec2 point, Vec2 inward) {
  // The line itself is transformed and its normal taken afterwards, because under a skew or an
  // uneven scale the transformed `inward` is no longer at right angles to it. The transformed
  // `inward` then only decides the sign, which also holds when the transform mirrors.
  const Vec2 along = toPixels.Direction({-inward.y, inward.x});
  const Vec2 shown = toPixels.Direction(inward);
  const Vec2 normal(along.y, -along.x);
  list.Cut(mark, toPixels.Point(point), normal.x * shown.x + normal.y * shown.y < 0 ? -normal : normal);
}

/// A plain upright box ends on whole pixels: sharp, and without a seam against its neighbour.
void DrawBox(DrawList& list, const Affine& toPixels, const Rect& rect, const Paint& paint) {
  const auto snap = [](float& from, float& to) {
    // The direction is kept, as a box may run backwards in pixels. The far edge lies at least one
    // pixel on: 10.3 to 10.4 becomes 10 to 11, and 20.6 to 10.2 becomes 21 to 10.
    const float step = to < from ? -1 : 1;
    from = std::floor(from + 0.5f);
    to = from + step * std::max((std::floor(to + 0.5f) - from) * step, 1.0f);
  };
  Rect pixels{toPixels.Point(rect.min), toPixels.Point(rect.max)};
  // Tested before snapping, which would widen a vanishing box to a full pixel.
  if (std::abs(pixels.Width()) < 0.1f || std::abs(pixels.Height()) < 0.1f) return;
  snap(pixels.min.x, pixels.max.x);
  snap(pixels.min.y, pixels.max.y);
  DrawQuad(list, {}, pixels, paint);
}

}  // namespace

REGISTER_CLASS(Image);

void Image::Reflect(Type<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("blend", &Image::blend)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("radius", &Image::radius)
      .Field("thickness", &Image::thickness)
      .Field("softness", &Image::softness)
      .Field("gradient", &Image::gradient)
      .Field("gradientFrom", &Image::gradientFrom)
      .Field("gradientTo", &Image::gradientTo)
      .Field("gradientEnabled", &Image::gradientEnabled)
      .Field("outline", &Image::outline)
      .Field("outlineColor", &Image::outlineColor)
      .Field("glow", &Image::glow)
      .Field("glowColor", &Image::glowColor)
      .Field("glowOffset", &Image::glowOffset);
}

void Image::SetNativeSize() {
  if (sprite) GetNode().SetSize(sprite->Size());
}

Vec2 Image::PreferredSize() const {
  if (!sprite) return {};
  // A sliced or tiled sprite asks only for room for its borders: 10 and 14 at 2 pixels per unit
  // make 12.
  if (type != ImageType::Sliced && type != ImageType::Tiled) return sprite->Size();
  const Insets& border = sprite->border;
  return Vec2(border.left + border.right, border.top + border.bottom) / sprite->pixelsPerUnit;
}

Rect Image::ShownRect(const Rect& rect, const Sprite* shown) const {
  if (!shown || !preserveAspect) return rect;
  // The smaller ratio fits both sides: a sprite of 50 by 50 in 200 by 100 has ratios 4 and 2, and
  // is drawn at 100 by 100 in the middle.
  const Vec2 room = rect.Size() / shown->Size();
  return Rect::Around(rect.Center(), shown->Size() * std::min(room.x, room.y));
}

Paint Image::MakePaint(const DrawState& state) const {
  const Color shown = ShownColor(state);
  if (gradient == Gradient::None || !gradientEnabled) return {shown};
  return {shown * gradientFrom, gradient, shown * gradientTo};
}

void Image::Draw(DrawList& list, const DrawState& state) {
  const Rect rect = ShownRect(state.rect, sprite.get());
  // The margin keeps an image whose glow or soft edge still reaches into view. The negated
  // comparison also turns away a size that is not a number.
  if (!(rect.Width() > 0 && rect.Height() > 0) || !state.Shows(rect, softness + glow + Length(glowOffset))) return;
  list.SetBlend(blend);
  const float amount = type == ImageType::Filled ? fillAmount : 1;
  if (!(amount > 0)) return;
  if (amount >= 1) return DrawLayers(list, state, rect);
  if (fillMethod != FillMethod::Radial) return DrawBar(list, state, rect, amount);
  // Split at half a turn: 0.7 draws one sector from 0 to 0.5 and another from 0.5 to 0.7.
  DrawSector(list, state, rect, 0, std::min(amount, 0.5f));
  if (amount > 0.5f) DrawSector(list, state, rect, 0.5f, amount);
}

void Image::Prepare(const DrawState& state, float low, float high,
                    std::span<const std::shared_ptr<Sprite>> others) const {
  const auto prepare = [&](const Sprite& shown) {
    // Measured for each sprite by itself, since `preserveAspect` can give each another rectangle.
    const Rect rect = ShownRect(state.rect, &shown);
    const auto [left, top, right, bottom] = shown.border;
    // These are drawn across the whole rectangle, so its size sets the scale; the others count at
    // their own size.
    const bool stretched = type == ImageType::Simple || type == ImageType::Filled ||
                           (type == ImageType::Sliced && left + top + right + bottom == 0);
    const float scale = StretchedScale(shown, state.toPixels, stretched ? rect.Size() : shown.Size());
    shown.Prepare(scale * low, scale * high);
  };
  if (sprite) prepare(*sprite);
  for (const std::shared_ptr<Sprite>& other : others) {
    if (other) prepare(*other);
  }
}

void Image::DrawLayers(DrawList& list, const DrawState& state, const Rect& rect) const {
  const float alpha = ShownColor(state).a;
  if (glow > 0 && alpha > 0) {
    DrawShape(list, state.toPixels, {{rect.min + glowOffset, rect.max + glowOffset}, radius, thickness, glow},
              {glowColor.WithAlpha(glowColor.a * alpha)});
  }
  if (alpha > 0) DrawBody(list, state, rect);
  if (outline > 0) {
    DrawShape(list, state.toPixels, {rect, radius, outline},
              {outlineColor * tint * Color::White().WithAlpha(state.alpha)});
  }
}

void Image::DrawBody(DrawList& list, const DrawState& state, const Rect& rect) const {
  const Affine& toPixels = state.toPixels;
  const Paint paint = MakePaint(state);
  const RoundedRect shape{rect, radius, thickness, softness};
  const bool shaped = radius > 0 || thickness > 0 || softness > 0;
  if (!sprite) {
    // Snapping to whole pixels suits only a box that is upright and has no rounding, band or soft
    // edge.
    return shaped || !IsUpright(toPixels) ? DrawShape(list, toPixels, shape, paint)
                                          : DrawBox(list, toPixels, rect, paint);
  }
  // The cast relies on both enums giving Simple, Sliced and Tiled the same values. Filled is drawn
  // as Simple, because the callers do the filling.
  const DrawMode mode = type == ImageType::Filled ? DrawMode::Simple : static_cast<DrawMode>(type);
  // Sliced and tiled sprites ignore radius, thickness and softness.
  if (mode != DrawMode::Simple || !shaped) return DrawSprite(list, toPixels, *sprite, rect, mode, paint);
  DrawShape(list, toPixels, shape, sprite->Textured(paint, StretchedScale(*sprite, toPixels, rect.Size())));
}

void Image::DrawBar(DrawList& list, const DrawState& state, Rect rect, float amount) const {
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const bool forwards = fillOrigin == FillOrigin::Start;
  // The moving edge: in a rectangle from 0 to 200, an amount of 0.25 puts it at 50 from the start,
  // or at 150 from the end.
  const Vec2 front = rect.At(Vec2(forwards ? amount : 1 - amount));
  if (!sprite) {
    (forwards ? rect.max : rect.min)[axis] = front[axis];
    // The rectangle is narrowed before drawing, so glow and outline follow the shorter bar. A
    // sprite is drawn whole and cut instead, which keeps it from being squeezed.
    return DrawLayers(list, state, rect);
  }
  Vec2 inward(0);
  inward[axis] = forwards ? -1 : 1;
  const size_t mark = list.Mark();
  DrawLayers(list, state, rect);
  Cut(list, mark, state.toPixels, front, inward);
}

/// At most half a turn, so that two straight cuts make it.
void Image::DrawSector(DrawList& list, const DrawState& state, const Rect& rect, float fromTurn, float toTurn) const {
  // The direction in which the sweep moves at a given turn. Clockwise from the top, turn 0 points
  // right and 0.25 points down.
  const auto onwardsAt = [this](float turn) {
    const float angle = 2 * kPi * (turn + (fillOrigin == FillOrigin::End ? 0.5f : 0));
    return Vec2(fillClockwise ? std::cos(angle) : -std::cos(angle), -std::sin(angle));
  };
  const size_t mark = list.Mark();
  DrawLayers(list, state, rect);
  // The first cut keeps what lies onwards of the start, the second what lies before the end. From
  // 0 to 0.25 that is the right half and then the upper half, which leaves the upper right
  // quarter.
  Cut(list, mark, state.toPixels, rect.Center(), onwardsAt(fromTurn));
  Cut(list, mark, state.toPixels, rect.Center(), -onwardsAt(toTurn));
}

}  // namespace tessaly
