# Core takes the source folder that holds game's headers inside a generator
# expression.
target_include_directories(cantrelo_core PRIVATE "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>")
