add_dependencies(app_tests tessaly-keys)
set_property(SOURCE tests/app/command_line_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TESSALY_GAME_PROGRAM="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tessaly-keys")
