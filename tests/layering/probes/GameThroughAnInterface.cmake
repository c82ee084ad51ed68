# Core reaches the game library above it through a target that only passes it on.
add_library(game_bundle INTERFACE)
target_link_libraries(game_bundle INTERFACE cantrelo_game)
target_link_libraries(cantrelo_core PRIVATE game_bundle)
