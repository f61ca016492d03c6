/*
 * Gathers a frame's triangles in one vertex array and splits it into batches that share texture,
 * blend and clip. A batch stores just its start; it ends where the next one starts or where the
 * array ends, so the starts must stay in ascending order. Reset begins a frame, Use opens a batch
 * from the clip and blend of the moment, and Cut rewrites the tail of the array in place.
 */
#include "platform/graphics/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tessaly {
namespace {

/// The nearest pixel edge. Far-off and undefined coordinates are brought into the range of an int first.
int NearestEdge(float coordinate) {
  // An undefined coordinate fails the comparison and becomes -kFar. 2.4 gives 2 and 2.6 gives 3,
  // since pixel 2 has its centre at 2.5.
  constexpr float kFar = 1e6f;
  return static_cast<int>(std::floor((coordinate > -kFar ? std::min(coordinate, kFar) : -kFar) + 0.5f));
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>((channel > 0 ? std::min(channel, 1.0f) : 0) * 255 + 0.5f); }

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  const auto mix = [t](uint8_t from, uint8_t to) { return static_cast<uint8_t>(from + (to - from) * t + 0.5f); };
  return {a.position + (b.position - a.position) * t,
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          glm::clamp(a.uv + (b.uv - a.uv) * t, 0.0f, 1.0f)};
}

}  // namespace

PixelRect PixelRect::Covering(const Affine& toPixels, const Rect& rect) {
  const auto [min, max] = toPixels.Bounds(rect);
  return {NearestEdge(min.x), NearestEdge(min.y), NearestEdge(max.x), NearestEdge(max.y)};
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

Pixel ToPixel(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Vec2 PixelsPerUnit(const Affine& toPixels) { return {glm::length(toPixels.x), glm::length(toPixels.y)}; }

bool IsUpright(const Affine& toPixels) { return std::abs(toPixels.x.y) + std::abs(toPixels.y.x) < 1e-5f; }

void DrawList::Reset(int width, int height) {
  viewport = clip = {0, 0, width, height};
  blend = Blend::Normal;
  vertices.clear();
  batches.clear();
}

void DrawList::Use(Texture* texture) {
  // A batch that got no triangles is dropped first, so that the one before it can go on if its
  // settings match.
  if (!batches.empty() && batches.back().first == vertices.size()) batches.pop_back();
  if (!batches.empty()) {
    const Batch& last = batches.back();
    if (last.texture.get() == texture && last.blend == blend && last.clip == clip) return;
  }
  batches.push_back({texture ? texture->shared_from_this() : nullptr, blend, clip, vertices.size()});
}

void DrawList::Cut(size_t mark, Vec2 point, Vec2 normal) {
  uncut.assign(vertices.begin() + static_cast<ptrdiff_t>(mark), vertices.end());
  vertices.resize(mark);
  // Batches that begin after the mark have to be moved; the one that holds the mark keeps its
  // start.
  auto batch = std::ranges::upper_bound(batches, mark, {}, &Batch::first);
  for (size_t at = 0; at < uncut.size(); at += 3) {
    for (; batch != batches.end() && batch->first == mark + at; ++batch) batch->first = vertices.size();
    std::array<Vertex, 4> kept;
    size_t count = 0;
    for (size_t corner = 0; corner < 3; ++corner) {
      const Vertex& from = uncut[at + corner];
      const Vertex& to = uncut[at + (corner + 1) % 3];
      const float fromSide = glm::dot(from.position - point, normal);
      const float toSide = glm::dot(to.position - point, normal);
      if (fromSide >= 0) kept[count++] = from;
      // With sides of 3 and -1 the crossing lies 3/4 of the way along. A corner right on the line
      // makes the product 0 and is kept once.
      if (fromSide * toSide < 0) kept[count++] = Between(from, to, fromSide / (fromSide - toSide));
    }
    for (size_t corner = 2; corner < count; ++corner) Triangle(kept[0], kept[corner - 1], kept[corner]);
  }
  for (; batch != batches.end(); ++batch) batch->first = vertices.size();
}

std::span<const Vertex> DrawList::VerticesOf(const Batch& batch) const {
  // The end is found by address, so `batch` must be an element of Batches() and not a copy.
  const size_t end = &batch == &batches.back() ? vertices.size() : (&batch + 1)->first;
  return std::span(vertices).subspan(batch.first, end - batch.first);
}

}  // namespace tessaly
