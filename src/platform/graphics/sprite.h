// A picture, or a part of one, as components show it: with a name, a size in units, a pivot and a border for slicing.
// SVG art is drawn anew for the size at which it is seen, so it is sharp in any window. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/shapes.h"

namespace tessaly {

class Sprite {
 public:
  /// The shared sprite of art/<name>.svg, .png or .jpg; none for an empty name. Throws if it is missing or damaged.
  /// An SVG's root element may carry data-pivot="x y", data-border="left top right bottom" and data-pixels-per-unit.
  /// Large, soft art saves time and memory by data-max-scale, above which it is stretched and not drawn anew.
  static std::shared_ptr<Sprite> Load(std::string_view name);
  /// Like Load, but none when there is no such file.
  static std::shared_ptr<Sprite> Find(std::string_view name);
  /// Every sprite in and below art/<folder>, ordered by name.
  static std::vector<std::shared_ptr<Sprite>> LoadAll(std::string_view folder);
  /// From the bytes of a PNG, JPEG or SVG file; none if they are not one.
  static std::shared_ptr<Sprite> Decode(std::string_view bytes);
  static std::shared_ptr<Sprite> FromBitmap(Bitmap bitmap);
  /// Throws if the text is no SVG document.
  static std::shared_ptr<Sprite> FromSvg(std::string_view text);

  /// A sprite of a part of this one, given in pixels from its bottom left. The picture is shared.
  std::shared_ptr<Sprite> Part(const Rect& part) const;

  Vec2 PixelSize() const { return region.Size(); }
  /// In units.
  Vec2 Size() const { return region.Size() / pixelsPerUnit; }

  /// `paint` with this sprite as its texture, fit to be seen at `scale` real pixels to each of its own.
  Paint Textured(Paint paint, float scale) const;
  /// Makes now what Textured needs at every scale from `low` to `high`, so that art which first shows, grows or
  /// shrinks in the middle of play is not drawn then.
  void Prepare(float low, float high) const;
  /// How often SVG art has been drawn so far, for checking that play draws none beyond what was prepared.
  static int Drawings();

  std::string name;  ///< Of the file, without folder and extension.
  Vec2 pivot = {0.5f, 0.5f};
  Insets border;  ///< The rim that keeps its size when the sprite is sliced, in the picture's pixels.
  float pixelsPerUnit = 1;

 private:
  class Picture;

  explicit Sprite(std::shared_ptr<Picture> picture);

  std::shared_ptr<Picture> picture;
  Rect region;
};

/// How a sprite covers a rectangle: stretched, stretched inside its border, or repeated from the bottom left.
NAMED_ENUM(DrawMode, Simple, Sliced, Tiled);

void DrawSprite(DrawList& list, const Affine& toPixels, const Sprite& sprite, const Rect& rect, DrawMode mode,
                const Paint& paint);

/// The scale to ask Sprite::Textured for when the sprite is stretched to `size`.
float StretchedScale(const Sprite& sprite, const Affine& toPixels, Vec2 size);

}  // namespace tessaly
