# cmake -DBASE=<dir> [-DEXCLUDE=<path>;...] -P CantreloQTestCheck.cmake -- <folder>...
# Finds QTest's checks and waits (QVERIFY, QCOMPARE, QFAIL, QSKIP, QEXPECT_FAIL
# and every QTRY_ form) in the .cpp and .h files below the folders, but for the
# excluded files and folders. They report to QTest's result log, which a
# GoogleTest run never reads, so a failed one passes. Lists each, relative to
# BASE, and fails if there is one.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/CantreloScriptFolders.cmake")
cantrelo_script_folders(folders "No folders to check")

set(sources "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is no folder")
  endif()
  file(GLOB_RECURSE found "${folder}/*.cpp" "${folder}/*.h")
  list(APPEND sources ${found})
endforeach()
foreach(excluded IN LISTS EXCLUDE)
  list(FILTER sources EXCLUDE REGEX "^${excluded}(/|$)")
endforeach()
if(NOT sources)
  message(FATAL_ERROR "No sources below ${folders}")
endif()
list(SORT sources)

find_program(GREP grep REQUIRED)
set(checks "(^|[^A-Za-z0-9_])Q(TRY_[A-Z0-9_]+|VERIFY[A-Z0-9_]*|COMPARE[A-Z0-9_]*|FAIL|SKIP|EXPECT_FAIL)[[:space:]]*\\(")
execute_process(COMMAND "${GREP}" -HnE "${checks}" ${sources}
  WORKING_DIRECTORY "${BASE}" RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE errors)
if(status GREATER 1)
  message(FATAL_ERROR "grep failed: ${errors}")
endif()
if(status EQUAL 0)
  string(REPLACE "${BASE}/" "" found "${found}")
  message(FATAL_ERROR "QTest's checks and waits report to nobody under GoogleTest; use GoogleTest's own \
or CANTRELO_WAIT_TRUE[_FOR] and CANTRELO_WAIT_EQ[_FOR] of tests/support/WaitFor.h:\n${found}")
endif()
