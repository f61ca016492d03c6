add_dependencies(backend_tests tessaly-server)
set_property(SOURCE tests/backend/server_program_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TESSALY_SERVER_PROGRAM="$<TARGET_FILE:tessaly-server>")
