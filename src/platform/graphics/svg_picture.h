// An SVG document, ready to be drawn at any size.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/graphics/bitmap.h"

namespace tessaly {

class SvgPicture {
 public:
  /// Throws when the text is no SVG document with a size.
  explicit SvgPicture(std::string_view text);

  /// In the document's own pixels.
  Vec2 Size() const { return size; }
  /// An attribute of the root element; empty when there is none.
  std::string Attribute(const std::string& name) const;
  /// The picture at `scale` times its size.
  Bitmap Draw(float scale) const;

 private:
  std::string body;  ///< What follows the root element's name, without its width and height.
  std::map<std::string, std::string> attributes;
  Vec2 size{};
};

}  // namespace tessaly
