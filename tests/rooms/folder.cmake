target_include_directories(rooms_tests SYSTEM PRIVATE "${TESSALY_GENERATED_DIR}")
target_link_libraries(rooms_tests PRIVATE lib::protobuf)
# The server is found from here, whatever the working folder.
target_compile_definitions(rooms_tests PRIVATE TESSALY_ROOM_SERVER="${PROJECT_SOURCE_DIR}/tests/rooms/server/server.js")
