// Turns a text with <b>, <i>, <color=#RRGGBB[AA]> (or a colour's name) and <size=N> tags into styled characters. Tags
// nest. Anything else in angle brackets is text, and so is a closing tag that closes nothing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace tessaly {

struct StyledCharacter {
  char32_t character = 0;
  size_t offset = 0;  ///< In bytes, into the text.
  bool bold = false;
  bool italic = false;
  float size = 0;  ///< 0 without a size tag.
  std::optional<Color> color;
};

/// Replaces the contents of `characters`. Bytes that are not UTF-8 become the replacement character.
void ReadStyledText(std::string_view text, bool withTags, std::vector<StyledCharacter>& characters);

}  // namespace tessaly
