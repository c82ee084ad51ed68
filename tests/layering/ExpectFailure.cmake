# cmake -DEXPECTED=<regex> [-DUNEXPECTED=<regex>] -P ExpectFailure.cmake -- <command>...
# Runs the command; passes when it fails and its output matches EXPECTED (and
# not UNEXPECTED). Runs of spaces and line breaks in the output count as one
# space, since CMake wraps its messages.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CantreloScriptFolders.cmake")
cantrelo_script_folders(command "ExpectFailure.cmake: no command after --")

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "The command succeeded, but it should have failed:\n${output}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "The command failed, but its output does not match \"${EXPECTED}\":\n${output}")
endif()
if(UNEXPECTED AND output MATCHES "${UNEXPECTED}")
  message(FATAL_ERROR "The command's output matches \"${UNEXPECTED}\", which it should not:\n${output}")
endif()
