// Draws a draw list into memory, for screen captures and the headless host. SDL's software renderer rounds vertices to
// whole pixels and does not filter, which would lose every soft edge; this one follows the rules of a graphics card, so
// a capture shows what the window shows.
#pragma once

#include "platform/graphics/draw_list.h"

namespace tessaly {

/// An opaque picture of the list's viewport, drawn over black.
Bitmap Rasterize(const DrawList& list);

}  // namespace tessaly
