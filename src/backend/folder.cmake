target_link_libraries(backend PRIVATE lib::fmt lib::freetype lib::icu lib::sqlite)
