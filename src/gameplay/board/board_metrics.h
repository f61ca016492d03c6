// The measures of the board. One unit is one pixel of the 1080 x 1920 design frame, in the world and on the board
// alike; a tile's origin is its bottom-left corner.
#pragma once

namespace tessaly::gameplay {

constexpr int kColumns = 4;
constexpr int kTileWidth = 272;
constexpr int kRowHeight = 480;

/// Node layers, as masks for overlap queries.
constexpr int kTileMask = 1 << 11;
constexpr int kBackgroundMask = 1 << 12;

}  // namespace tessaly::gameplay
