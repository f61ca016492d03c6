target_link_libraries(platform_tests PRIVATE lib::httplib)
