# The system libraries, each as a target named lib::<name>. scripts/packages.txt installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(tessaly_library name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

# These are built into the programs rather than loaded with them. Each shared library is one more place where the
# dynamic loader looks up every symbol at start, and again for every library opened later, the graphics driver's among
# them; a library that only the programs use is better linked from its archive. The archives of `module`, and of the
# modules that it requires and that are named after it, are taken; whatever else they need is still loaded shared.
function(tessaly_static_library name module)
  pkg_check_modules(${name} REQUIRED QUIET ${module})
  set(archives "")
  set(shared ${${name}_STATIC_LIBRARIES})
  foreach(part ${module} ${ARGN})
    pkg_check_modules(${name}_${part} REQUIRED QUIET ${part})
    list(GET ${name}_${part}_STATIC_LIBRARIES 0 own)
    find_library(${name}_${part}_ARCHIVE lib${own}.a HINTS ${${name}_${part}_STATIC_LIBRARY_DIRS} REQUIRED)
    list(APPEND archives ${${name}_${part}_ARCHIVE})
    list(REMOVE_ITEM shared ${own})
  endforeach()
  add_library(lib::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(lib::${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIRS})
  target_compile_options(lib::${name} INTERFACE ${${name}_CFLAGS_OTHER})
  target_link_libraries(lib::${name} INTERFACE ${archives} ${shared})
endfunction()

tessaly_library(audio openal sndfile soundtouch kissfft-float)
tessaly_library(crypto libcrypto libssl)
tessaly_library(curl libcurl)
tessaly_library(fmt fmt)
tessaly_library(freetype freetype2)
tessaly_library(httplib cpp-httplib)
tessaly_library(icu icu-uc icu-i18n)
tessaly_static_library(imgui imgui stb)
tessaly_static_library(protobuf protobuf)
tessaly_library(sdl sdl2 SDL2_ttf)
tessaly_library(sdl_image SDL2_image)
tessaly_library(spdlog spdlog)
tessaly_static_library(sqlite sqlite3)
tessaly_static_library(xml pugixml)
