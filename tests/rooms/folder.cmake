target_include_directories(rooms_tests SYSTEM PRIVATE "${TESSALY_GENERATED_DIR}")
target_link_libraries(rooms_tests PRIVATE lib::protobuf)
