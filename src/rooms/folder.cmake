find_program(PROTOC protoc REQUIRED)
set(TESSALY_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
set(schema_code "${TESSALY_GENERATED_DIR}/rooms/vel_qu_transfer.pb")
file(MAKE_DIRECTORY "${TESSALY_GENERATED_DIR}")

add_custom_command(OUTPUT "${schema_code}.cc" "${schema_code}.h"
  COMMAND "${PROTOC}" --proto_path=src "--cpp_out=${TESSALY_GENERATED_DIR}" src/rooms/vel_qu_transfer.proto
  DEPENDS src/rooms/vel_qu_transfer.proto
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Generating the room protocol" VERBATIM)

target_sources(rooms PRIVATE "${schema_code}.cc" "${schema_code}.h")
target_include_directories(rooms SYSTEM PRIVATE "${TESSALY_GENERATED_DIR}")
target_link_libraries(rooms PRIVATE lib::protobuf)
