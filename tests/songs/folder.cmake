# The scripts beside the tests are found from here, whatever the working folder.
target_compile_definitions(songs_tests PRIVATE TESSALY_SONG_TESTS="${PROJECT_SOURCE_DIR}/tests/songs")
