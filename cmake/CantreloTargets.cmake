# Shared helpers: cantrelo_library makes a static library of every source below
# its folders, cantrelo_module the module the program loads on first use,
# cantrelo_helper a helper program it starts as a child, and
# cantrelo_tests a GoogleTest executable for one library, whose tests carry
# "<short name>." as prefix.

set(CANTRELO_COMPILE_OPTIONS -Wall -Wextra -Wpedantic)
if(CANTRELO_WERROR)
  list(APPEND CANTRELO_COMPILE_OPTIONS -Werror)
endif()
# A unity build includes each source into a batch file, where GCC takes a
# class in it that derives from a file-local type (a test fixture in an
# anonymous namespace) for one in a header.
if(CMAKE_UNITY_BUILD)
  list(APPEND CANTRELO_COMPILE_OPTIONS -Wno-subobject-linkage)
endif()
# CANTRELO_UNITY_TESTS: the test programs compile in batches, while the
# libraries still compile file by file, so that each of the program's own
# sources keeps building on its own includes, as the plain build of
# scripts/run compiles them. On by default, so that a plain build with tests
# compiles them as the test script does.
option(CANTRELO_UNITY_TESTS "Compile the test programs in batches of sources" ON)

# cantrelo_unity_tests(<target>): a test target in batches of 16 sources, with
# CANTRELO_UNITY_TESTS (and the warning option a unity build needs).
function(cantrelo_unity_tests target)
  if(CANTRELO_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
# The libraries compile stricter than tests, tools and benchmarks.
set(CANTRELO_LIBRARY_COMPILE_OPTIONS ${CANTRELO_COMPILE_OPTIONS}
  -Wsuggest-override -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
set(CANTRELO_LIBRARY_COMPILE_DEFINITIONS
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
if(CANTRELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/CantreloLayering.cmake)

# cantrelo_precompile(<target> [WIDGETS]): precompiles the Qt Core headers nearly
# every source includes and, with WIDGETS, for a target at or above the widget
# layer, the Qt Widgets headers its windows and their tests use.
function(cantrelo_precompile target)
  cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QHash> <QtCore/QList> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>)
  if(ARG_WIDGETS)
    target_precompile_headers(${target} PRIVATE
      <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QCheckBox>)
  endif()
endfunction()

# cantrelo_precompile_test_headers(<target>): GoogleTest's and QTest's headers,
# which every test source reads; after tests/support/QTestChecksRefused.h, which
# must come first.
function(cantrelo_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QtTest/QTest> <QtTest/QSignalSpy>)
endfunction()

# cantrelo_folder_sources(<out> <folder>...): every .cpp, .h and .qrc below the folders.
function(cantrelo_folder_sources out)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h"
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.qrc")
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# cantrelo_qt_targets(<short> <modules> <out>): the Qt6:: target of each module
# of a QT list. A module the project looks for as optional and did not find is
# left out; one it does not look for at all (misspelt, or missing from
# find_package(Qt6)) stops configuration.
function(cantrelo_qt_targets short modules out)
  set(targets "")
  foreach(module IN LISTS modules)
    if(TARGET Qt6::${module})
      list(APPEND targets Qt6::${module})
    elseif(NOT DEFINED Qt6${module}_FOUND)
      message(FATAL_ERROR
        "cantrelo_${short} lists ${module} in QT, but the project looks for no Qt module of that name "
        "(there is no Qt6::${module}): correct the name or add it to find_package(Qt6)")
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# cantrelo_library(<short> FOLDERS <dir>... USES <cantrelo_x>... QT <Module>...)
# Builds cantrelo_<short> from every .cpp and .h below the folders, which must
# hold at least one .cpp.
function(cantrelo_library short)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;QT" ${ARGN})
  cantrelo_layer_root(${short} "${ARG_FOLDERS}" "${ARG_USES}" "${ARG_QT}" include_root)
  cantrelo_qt_targets(${short} "${ARG_QT}" qt_targets)
  list(TRANSFORM ARG_FOLDERS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE searched)
  foreach(folder IN LISTS searched)
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "cantrelo_library(${short}) names the folder ${folder}, which does not exist")
    endif()
  endforeach()
  cantrelo_folder_sources(sources ${ARG_FOLDERS})
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    list(JOIN searched ", " searched)
    message(FATAL_ERROR "cantrelo_library(${short}) finds no .cpp source below its folders (${searched})")
  endif()
  set(target cantrelo_${short})
  add_library(${target} STATIC ${sources})
  cantrelo_check_includes_on_build(${short})
  target_include_directories(${target} PUBLIC "${include_root}")
  target_compile_options(${target} PRIVATE ${CANTRELO_LIBRARY_COMPILE_OPTIONS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY)
  target_compile_definitions(${target} PRIVATE ${CANTRELO_LIBRARY_COMPILE_DEFINITIONS})
  target_link_libraries(${target} PUBLIC ${ARG_USES} ${qt_targets})
  if(short IN_LIST CANTRELO_WIDGET_FREE_LIBRARIES)
    cantrelo_precompile(${target})
  else()
    cantrelo_precompile(${target} WIDGETS)
  endif()
  set_property(GLOBAL APPEND PROPERTY CANTRELO_LIBRARIES ${short})
endfunction()

# cantrelo_refuse_qtest_checks(<target>): every source of the test target
# starts with tests/support/QTestChecksRefused.h, so that QTest's checks and
# waits, which GoogleTest never hears from, do not compile. Through the
# precompiled header where the target has one, since that must come first.
set(CANTRELO_QTEST_CHECKS_REFUSED "${CMAKE_CURRENT_LIST_DIR}/../tests/support/QTestChecksRefused.h")
cmake_path(NORMAL_PATH CANTRELO_QTEST_CHECKS_REFUSED)
function(cantrelo_refuse_qtest_checks target)
  get_target_property(precompiled ${target} PRECOMPILE_HEADERS)
  if(precompiled)
    target_precompile_headers(${target} PRIVATE "${CANTRELO_QTEST_CHECKS_REFUSED}")
  else()
    target_compile_options(${target} PRIVATE -include "${CANTRELO_QTEST_CHECKS_REFUSED}")
  endif()
endfunction()

# cantrelo_tests(<short> [WIDGETS] [SCREENS] [SAMPLE_SET]): tests/<short>/*.cpp
# linked against cantrelo_<short> and the shared test main. WIDGETS makes the
# main create a QApplication instead of a QGuiApplication; SCREENS gives the
# offscreen platform the two screens of tests/support/screens.json; SAMPLE_SET
# generates the sample trivia set, which the tests read, before they build.
function(cantrelo_tests short)
  cmake_parse_arguments(ARG "WIDGETS;SCREENS;SAMPLE_SET" "" "" ${ARGN})
  if(NOT TARGET cantrelo_${short})
    message(FATAL_ERROR "cantrelo_tests(${short}): there is no library cantrelo_${short} to test")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${short}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${short}/*.h")
  if(NOT sources)
    message(FATAL_ERROR "cantrelo_tests(${short}) finds no test source below ${CMAKE_CURRENT_SOURCE_DIR}/${short}")
  endif()
  set(target tests_${short})
  add_executable(${target} ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp")
  target_compile_options(${target} PRIVATE ${CANTRELO_COMPILE_OPTIONS})
  target_compile_definitions(${target} PRIVATE
    CANTRELO_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp"
    CANTRELO_TEST_SCREENS_FILE="${CMAKE_CURRENT_SOURCE_DIR}/support/screens.json"
    CANTRELO_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_WIDGETS)
    target_compile_definitions(${target} PRIVATE CANTRELO_TEST_WIDGETS=1)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
  endif()
  if(ARG_SCREENS)
    target_compile_definitions(${target} PRIVATE CANTRELO_TEST_SCREENS=1)
  endif()
  if(ARG_SAMPLE_SET)
    add_dependencies(${target} cantrelo_sample_set)
  endif()
  target_link_libraries(${target} PRIVATE cantrelo_${short} cantrelo_test_support GTest::gtest Qt6::Test)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # A test program in batches is a few compilations: a precompiled header
  # would cost more than it saves, and hundreds of megabytes.
  if(NOT CANTRELO_UNITY_TESTS)
    if(ARG_WIDGETS)
      cantrelo_precompile(${target} WIDGETS)
    else()
      cantrelo_precompile(${target})
    endif()
  endif()
  cantrelo_refuse_qtest_checks(${target})
  if(NOT CANTRELO_UNITY_TESTS)
    cantrelo_precompile_test_headers(${target})
  endif()
  cantrelo_unity_tests(${target})
  gtest_discover_tests(${target}
    TEST_PREFIX "${short}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES TIMEOUT 120)
endfunction()

# The modules and helper programs, which the programs need beside them.
add_custom_target(cantrelo_modules)

# cantrelo_beside_programs(<short> <target> <file> <kind>): what a module and a
# helper program share. The target compiles against its layer's include root
# as the libraries do but links only Qt, and its file is built at the top of
# the build tree, beside the executable, with links beside the test and
# benchmark programs, and installed beside the executable as <kind>
# (LIBRARY or RUNTIME).
function(cantrelo_beside_programs short target file kind)
  cmake_parse_arguments(ARG "" "" "QT;INCLUDE_ROOT" ${ARGN})
  cantrelo_check_includes_on_build(${short})
  target_include_directories(${target} PRIVATE "${ARG_INCLUDE_ROOT}")
  target_compile_options(${target} PRIVATE ${CANTRELO_LIBRARY_COMPILE_OPTIONS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
    ${CANTRELO_LIBRARY_COMPILE_DEFINITIONS})
  cantrelo_qt_targets(${short} "${ARG_QT}" qt_targets)
  target_link_libraries(${target} PRIVATE Qt6::Core ${qt_targets})
  set_target_properties(${target} PROPERTIES ${kind}_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  add_dependencies(cantrelo_modules ${target})
  foreach(folder IN ITEMS tests benchmarks)
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/${folder}")
    file(CREATE_LINK "../${file}" "${CMAKE_BINARY_DIR}/${folder}/${file}" SYMBOLIC)
  endforeach()
  include(GNUInstallDirs)
  install(TARGETS ${target} ${kind} DESTINATION "${CMAKE_INSTALL_LIBDIR}/cantrelo")
endfunction()

# cantrelo_helper(<short> FOLDERS <dir>... USES <cantrelo_x>... QT <Module>... SOURCES <file>...)
# Builds cantrelo-<short>, a helper program that the program starts as a
# child. Like a module it links only Qt: USES gives it the headers, and
# SOURCES (below src/) the few sources of those libraries it compiles in.
function(cantrelo_helper short)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;QT;SOURCES" ${ARGN})
  cantrelo_layer_root(${short} "${ARG_FOLDERS}" "${ARG_USES}" "${ARG_QT}" include_root)
  cantrelo_folder_sources(sources ${ARG_FOLDERS})
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set(target cantrelo_${short})
  add_executable(${target} ${sources} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "cantrelo-${short}")
  cantrelo_beside_programs(${short} ${target} "cantrelo-${short}" RUNTIME
    QT ${ARG_QT} INCLUDE_ROOT "${include_root}")
endfunction()

# cantrelo_module(<short> FOLDERS <dir>... USES <cantrelo_x>... QT <Module>...)
# Builds libcantrelo_<short>.so, a module that the program loads on first use
# (platform/QtModuleVLX). What it uses of the program comes from the
# executable, which exports those symbols (src/platform/ModuleExports.list).
# USES only gives it the headers.
function(cantrelo_module short)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;QT" ${ARGN})
  cantrelo_layer_root(${short} "${ARG_FOLDERS}" "${ARG_USES}" "${ARG_QT}" include_root)
  cantrelo_folder_sources(sources ${ARG_FOLDERS})
  set(target cantrelo_${short})
  add_library(${target} MODULE ${sources})
  cantrelo_beside_programs(${short} ${target} "lib${target}.so" LIBRARY
    QT ${ARG_QT} INCLUDE_ROOT "${include_root}")
endfunction()
