# Turns each folder of src/ into one object library. Object libraries keep the classes that register themselves and
# that only a template names, which a static library would let the linker drop.

# Sets TESSALY_FOLDERS, and for each folder <folder>_REACH: the folders on its own floor and below.
macro(tessaly_add_folders)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS src/floors.txt)
  file(STRINGS src/floors.txt floors REGEX "^[a-z]")
  foreach(floor IN LISTS floors)
    separate_arguments(floor)
    foreach(folder IN LISTS floor)
      tessaly_add_folder(${folder})
    endforeach()
    foreach(folder IN LISTS floor)
      set(${folder}_REACH ${TESSALY_FOLDERS})
    endforeach()
  endforeach()
endmacro()

macro(tessaly_add_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/app/[a-z_]*main\\.cpp$")
  if(sources)
    add_library(${folder} OBJECT ${sources})
    target_include_directories(${folder} PRIVATE src)
    file(GLOB extras CONFIGURE_DEPENDS src/${folder}/folder.cmake)
    if(extras)
      include(${extras})
    endif()
    list(APPEND TESSALY_FOLDERS ${folder})
  endif()
endmacro()

function(tessaly_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;FOLDERS")
  file(GLOB sources CONFIGURE_DEPENDS ${program_SOURCES})
  if(sources)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE src)
    target_link_libraries(${name} PRIVATE ${program_FOLDERS})
    add_dependencies(${name} content)
    tessaly_order_libraries(${name})
  endif()
endfunction()

# At start, and again for each library opened later such as the graphics driver, the dynamic loader looks every symbol
# up in the libraries in the order that the program names them, until one has it. Most lookups end in the C and C++
# runtimes, or in one of the few large libraries that look up their own symbols, so these are named first. (The
# sanitizers' runtime must stay first of all.)
function(tessaly_order_libraries target)
  if(NOT TESSALY_SANITIZE)
    target_link_options(${target} PRIVATE
      LINKER:--push-state,--no-as-needed,-lstdc++,-lm,-lc,-lgcc_s,-lcrypto,-lspdlog,-licuuc,--pop-state)
  endif()
endfunction()
