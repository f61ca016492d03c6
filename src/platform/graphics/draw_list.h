// A frame as coloured, textured triangles in real pixels, ready for a window or for the rasteriser. The list keeps its
// memory from frame to frame, so filling it again allocates nothing.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/enum.h"
#include "platform/base/math.h"
#include "platform/graphics/texture.h"

namespace tessaly {

struct Vertex {
  Vec2 position;  ///< Pixels from the top left.
  Pixel color;
  Vec2 uv;  ///< 0 to 1 from the texture's top left.
};

/// Whole pixels from the top left; `right` and `bottom` are just outside.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  /// The pixels whose centres lie in the bounds of `rect` under `toPixels`.
  static PixelRect Covering(const Affine& toPixels, const Rect& rect);
  PixelRect Intersection(const PixelRect& other) const;
  PixelRect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  bool Empty() const { return left >= right || top >= bottom; }
  bool operator==(const PixelRect&) const = default;
};

NAMED_ENUM(Blend, Normal, Additive);

Pixel ToPixel(const Color& color);

/// How many pixels one unit spans along each local axis.
Vec2 PixelsPerUnit(const Affine& toPixels);
/// Whether nothing is rotated or skewed.
bool IsUpright(const Affine& toPixels);

class DrawList {
 public:
  /// A run of vertices, three to a triangle, that is drawn in one call.
  struct Batch {
    std::shared_ptr<Texture> texture;  ///< None for plain colour.
    Blend blend;
    PixelRect clip;
    size_t first;
  };

  /// Empties the list for a picture of the given size.
  void Reset(int width, int height);
  const PixelRect& Viewport() const { return viewport; }

  /// The clip and the blend take effect with the next Use, which comes before the triangles of every drawing.
  void SetClip(const PixelRect& rect) { clip = rect.Intersection(viewport); }
  void SetBlend(Blend mode) { blend = mode; }
  void Use(Texture* texture);

  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) { vertices.insert(vertices.end(), {a, b, c}); }
  /// The corners go round the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
  }

  /// A place in the list, for Cut.
  size_t Mark() const { return vertices.size(); }
  /// Of the triangles since `mark`, keeps what lies on the side of the line through `point` that `normal` points to.
  void Cut(size_t mark, Vec2 point, Vec2 normal);

  std::span<const Batch> Batches() const { return batches; }
  std::span<const Vertex> VerticesOf(const Batch& batch) const;

 private:
  PixelRect viewport;
  PixelRect clip;
  Blend blend = Blend::Normal;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  std::vector<Vertex> uncut;
};

}  // namespace tessaly
