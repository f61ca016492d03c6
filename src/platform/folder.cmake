target_link_libraries(platform PRIVATE
  lib::audio lib::crypto lib::fmt lib::icu lib::imgui lib::sdl lib::spdlog lib::xml
  Threads::Threads ${CMAKE_DL_LIBS})
# libcurl, SDL_image and SDL_ttf are opened at run time (platform/web/curl_library.cpp, platform/graphics/bitmap.cpp,
# platform/graphics/text/font.cpp): only their headers are needed here.
foreach(library curl sdl_image sdl_ttf)
  target_include_directories(platform SYSTEM PRIVATE $<TARGET_PROPERTY:PkgConfig::${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(platform PRIVATE $<TARGET_PROPERTY:PkgConfig::${library},INTERFACE_COMPILE_OPTIONS>)
endforeach()

# The loopback HTTP server serves tessaly-server and the tests. The game does without it, and without its libraries.
get_target_property(platform_sources platform SOURCES)
list(FILTER platform_sources EXCLUDE REGEX "/src/platform/web/listener\\.cpp$")
set_property(TARGET platform PROPERTY SOURCES ${platform_sources})
add_library(http_listener OBJECT src/platform/web/listener.cpp)
target_include_directories(http_listener PRIVATE src)
target_link_libraries(http_listener PUBLIC lib::fmt Threads::Threads)

set_property(SOURCE src/platform/data/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TESSALY_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets" TESSALY_BAKED_DIR="${TESSALY_BAKED_DIR}")

# These work pixel by pixel; unoptimised, each screenshot in a test would take seconds.
set_property(SOURCE src/platform/graphics/rasterizer.cpp src/platform/graphics/bitmap.cpp
  src/platform/graphics/text/glyph_atlas.cpp APPEND PROPERTY COMPILE_OPTIONS -O2)
