// Glyphs drawn at the sizes in use and packed into a few textures, so that text is drawn in few batches.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/text/font.h"

namespace tessaly {

class GlyphAtlas {
 public:
  /// Small glyphs are placed, and sized, in steps of one pixel over this.
  static constexpr int kSubpixels = 4;

  struct Key {
    Font* font;
    char32_t character;
    int size;   ///< Subpixels to the em.
    int shift;  ///< Subpixels to the right.

    bool operator==(const Key&) const = default;
  };

  struct Entry {
    Texture* page = nullptr;  ///< None for a glyph without ink.
    Vec2 offset{};            ///< From the pen to the top left, in pixels; y is down.
    Vec2 size{};
    Vec2 uvTopLeft{}, uvBottomRight{};
  };

  static GlyphAtlas& Shared();

  /// Draws the glyph on first use. The entry is good until the next call.
  const Entry& Find(const Key& key);

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<Font*>()(key.font) ^ (size_t{key.character} << 20 | size_t(key.size) << 2 | size_t(key.shift));
    }
  };

  Entry Pack(const Bitmap& glyph, Vec2 offset);

  std::unordered_map<Key, Entry, KeyHash> entries;
  std::vector<std::shared_ptr<Texture>> pages;
  int shelfLeft = 0, shelfTop = 0, shelfHeight = 0;
};

}  // namespace tessaly
