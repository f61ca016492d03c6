# The target `content`: bakes assets/ into TESSALY_BAKED_DIR whenever one of its sources changes.

# Debian's own interpreter is the one that sees the python3-* packages.
set(TESSALY_PYTHON /usr/bin/python3 -B)
set(bake_assets ${PROJECT_SOURCE_DIR}/assets)

file(GLOB_RECURSE bake_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/baker/*.py
  ${bake_assets}/art/AlbumCover/*.svg
  ${bake_assets}/config/*
  ${bake_assets}/scores/*.score
  ${bake_assets}/sounds/*
  ${bake_assets}/text/*.tsv)

# Rewritten only when the list differs, so that removing a source also bakes again.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/bake-sources.txt CONTENT "${bake_sources}")

add_custom_command(
  OUTPUT ${TESSALY_BAKED_DIR}/manifest.txt
  COMMAND ${TESSALY_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/bake.py --assets ${bake_assets} --output ${TESSALY_BAKED_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bake.py ${bake_assets}/settings.json ${PROJECT_BINARY_DIR}/bake-sources.txt
          ${bake_sources}
  COMMENT "Baking songs, sounds and tables"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${TESSALY_BAKED_DIR}/manifest.txt)

file(GLOB bake_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/test_*.py)
foreach(test_file IN LISTS bake_tests)
  get_filename_component(test_name ${test_file} NAME_WE)
  add_test(NAME content.${test_name} COMMAND ${TESSALY_PYTHON} -m unittest tests.${test_name}
           WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(content.${test_name} PROPERTIES LABELS content
                       ENVIRONMENT TESSALY_BAKED_DIR=${TESSALY_BAKED_DIR})
endforeach()
