target_link_libraries(platform PRIVATE
  lib::audio lib::crypto lib::curl lib::fmt lib::httplib lib::icu lib::imgui lib::sdl lib::spdlog lib::xml
  Threads::Threads)

set_property(SOURCE src/platform/data/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TESSALY_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets" TESSALY_BAKED_DIR="${TESSALY_BAKED_DIR}")

# These work pixel by pixel; unoptimised, each screenshot in a test would take seconds.
set_property(SOURCE src/platform/graphics/rasterizer.cpp src/platform/graphics/bitmap.cpp
  src/platform/graphics/text/glyph_atlas.cpp APPEND PROPERTY COMPILE_OPTIONS -O2)
