# cmake -DSOURCE=<dir> -DBINARY=<dir> -DGENERATOR=<name> -DCOMPILER=<path> -P ConfigureAndBuild.cmake
# Configures the project afresh and builds it; fails, with the output of the
# step that failed, when either step does.
cmake_minimum_required(VERSION 3.25)
foreach(step IN ITEMS configure build)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} --fresh -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${COMPILER}")
  else()
    set(command ${CMAKE_COMMAND} --build "${BINARY}")
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${step} step failed:\n${output}")
  endif()
endforeach()
