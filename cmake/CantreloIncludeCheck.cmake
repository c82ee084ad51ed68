# cmake -DLIBRARY=<name> -DBASE=<dir> [-DWIDGET_HEADERS=<file>] -P CantreloIncludeCheck.cmake -- <folder>...
# Checks the #include lines of every .cpp and .h below the folders of one library:
# no include may name a path with a ".." part or an absolute path, since it would
# reach past the library's include root; and with WIDGET_HEADERS (a file listing
# the headers of Qt Widgets, one a line), no include may name a Qt Widgets header.
# Lists every offending include, relative to BASE, and fails if there is one.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/CantreloScriptFolders.cmake")
cantrelo_script_folders(folders "${LIBRARY}: no folders to check")

set(widget_headers "")
if(WIDGET_HEADERS)
  file(STRINGS "${WIDGET_HEADERS}" widget_headers)
  if(NOT widget_headers)
    message(FATAL_ERROR "${LIBRARY}: ${WIDGET_HEADERS} lists no Qt Widgets headers")
  endif()
endif()

set(problems "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${LIBRARY}: ${folder} is no folder")
  endif()
  file(GLOB_RECURSE sources "${folder}/*.cpp" "${folder}/*.h")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${BASE}" "${source}")
    file(STRINGS "${source}" lines ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 STREQUAL "<")
        set(written "<${path}>")
      else()
        set(written "\"${path}\"")
      endif()
      if(path MATCHES "^/" OR path MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND problems "${shown} includes ${written}, a path that leaves the library's include root \
(name the header from the folder of its library, as in \"core/Header.h\")")
      elseif(widget_headers AND (path MATCHES "^QtWidgets(/|$)" OR path IN_LIST widget_headers))
        list(APPEND problems "${shown} includes ${written}, a Qt Widgets header, which a library below the widget layer may not use")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "${LIBRARY} breaks the layering:\n  ${listed}")
endif()
