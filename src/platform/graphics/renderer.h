// Turns the scene into a picture: every camera and canvas from back to front, then the debug overlays.
#pragma once

#include "platform/graphics/draw_list.h"

namespace tessaly {

/// Fills `list` with the scene as it stands, for a picture of width x height real pixels.
void RenderFrame(DrawList& list, int width, int height);

/// The scene as it stands, at the screen's logical size.
Bitmap CaptureScreen();
Bitmap CaptureScreen(int width, int height);

}  // namespace tessaly
