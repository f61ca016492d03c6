// Letting go of art that nothing shows any more.
#pragma once

namespace tessaly {

/// Asks that, at the start of the next frame, the loaded sprites that nothing else holds by then are forgotten, so
/// that their pictures are freed; a later load reads them again. What is destroyed in this frame is freed at its end,
/// and so is let go too. Sounds need no asking: a clip is freed with its last holder.
void ReleaseUnusedAssets();

}  // namespace tessaly
