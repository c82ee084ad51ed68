# Core takes the source folder that holds game's headers from a target that
# only passes it on.
add_library(game_headers INTERFACE)
target_include_directories(game_headers INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(cantrelo_core PRIVATE game_headers)
