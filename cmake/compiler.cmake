set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Fused multiply-adds would change note times and scores from one processor to the next.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 raises these inside its own optimised std::string and std::optional.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
# And this one where a generic dynamic_cast is inlined for the very class that it starts from.
add_compile_options($<$<CONFIG:Release>:-Wno-nonnull-compare>)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

if(TESSALY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
