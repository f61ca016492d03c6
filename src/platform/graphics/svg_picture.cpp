/*
 * Parses an SVG once and keeps it as text that lacks only the start of its root element. Draw puts
 * that start back with the wanted pixel size and has the whole rasterized. The constructor does
 * the rewriting that makes the art scale, so Draw changes nothing in the object.
 */
#include "platform/graphics/svg_picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/error.h"

namespace tessaly {
namespace {

// NaN fails both comparisons in `usable` and is refused as well.
constexpr float kShortestSide = 0.01f, kLongestSide = 100'000;

/// SDL_image reads a gradient's fractions of the bounding box as pixels, but gets percentages right.
void SpellInPercent(pugi::xml_node node) {
  // With userSpaceOnUse the numbers are coordinates and not fractions, so they stay.
  if (std::string_view(node.attribute("gradientUnits").value()) == "userSpaceOnUse") return;
  for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute || std::string_view(attribute.value()).ends_with('%')) continue;
    // 0.25 becomes "25%".
    attribute.set_value(fmt::format("{}%", attribute.as_float() * 100).c_str());
  }
}

}  // namespace

SvgPicture::SvgPicture(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) throw Error("{}", parsed.description());
  // Without an svg root this is a null node, whose attributes read as missing; the size is then 0
  // and the check below throws.
  pugi::xml_node root = document.child("svg");

  Vec2 viewOrigin(0), viewSize(0);
  std::istringstream(root.attribute("viewBox").value()) >> viewOrigin.x >> viewOrigin.y >> viewSize.x >> viewSize.y;
  size = {root.attribute("width").as_float(viewSize.x), root.attribute("height").as_float(viewSize.y)};
  const auto usable = [](float side) { return side >= kShortestSide && side <= kLongestSide; };
  if (!usable(size.x) || !usable(size.y)) throw Error("the picture has no usable size");

  // Without a viewBox, a new width and height would change the canvas but not scale the art.
  if (!root.attribute("viewBox")) root.append_attribute("viewBox") = fmt::format("0 0 {} {}", size.x, size.y).c_str();
  // Draw writes these three itself, and an attribute may not occur twice in an element. Since they
  // go before the copy below, Attribute does not find them.
  for (const char* name : {"width", "height", "preserveAspectRatio"}) root.remove_attribute(name);
  for (const pugi::xml_attribute attribute : root.attributes()) attributes[attribute.name()] = attribute.value();
  for (const pugi::xpath_node& gradient : root.select_nodes(".//linearGradient | .//radialGradient")) {
    SpellInPercent(gradient.node());
  }
  std::ostringstream printed;
  root.print(printed, "", pugi::format_raw);
  // Raw output has no indentation, so the text starts with exactly "<svg", which Draw supplies.
  body = printed.str().substr(std::string_view("<svg").size());
}

std::string SvgPicture::Attribute(const std::string& name) const {
  const auto found = attributes.find(name);
  return found == attributes.end() ? "" : found->second;
}

Bitmap SvgPicture::Draw(float scale) const {
  // Stretched to whole pixels, so that art which reaches the edge ends in no half-covered row.
  const glm::ivec2 pixels = glm::max(glm::round(size * scale), 1.0f);
  const std::string document =
      fmt::format(R"(<svg width="{}" height="{}" preserveAspectRatio="none"{})", pixels.x, pixels.y, body);
  // Art that cannot be rasterized yields a bitmap of one pixel, so callers always get a texture
  // with a size.
  return Bitmap::FromSvg(document, pixels.x, pixels.y).value_or(Bitmap(1, 1));
}

}  // namespace tessaly
