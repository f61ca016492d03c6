# The logger reads call stacks with file names and lines through the compiler's own backtrace library.
set_source_files_properties(src/devtools/logger/call_stack_frames.cpp PROPERTIES
  COMPILE_DEFINITIONS BOOST_STACKTRACE_USE_BACKTRACE)
target_link_libraries(devtools PRIVATE backtrace)
