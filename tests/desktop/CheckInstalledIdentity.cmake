# Installs the component "desktop" of BUILD_DIR into PREFIX (emptied first) and
# checks that the entry, the metainfo and every icon are where the desktop
# looks for them, each icon at its size in pixels.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component desktop --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(share "${PREFIX}/${DATADIR}")
set(problems "")
foreach(file "applications/${IDENTIFIER}.desktop" "metainfo/${IDENTIFIER}.metainfo.xml"
             "icons/hicolor/scalable/apps/${IDENTIFIER}.svg")
  if(NOT EXISTS "${share}/${file}")
    list(APPEND problems "missing ${file}")
  endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
function(check_icon folder pixels)
  set(icon "icons/hicolor/${folder}/apps/${IDENTIFIER}.png")
  if(NOT EXISTS "${share}/${icon}")
    set(problems ${problems} "missing ${icon}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${share}/${icon}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT "${width}x${height}" STREQUAL "${pixels}x${pixels}")
    set(problems ${problems} "${icon} is ${width}x${height}, not ${pixels}x${pixels}" PARENT_SCOPE)
  endif()
endfunction()

foreach(size IN LISTS SIZES)
  math(EXPR double "${size} * 2")
  check_icon("${size}x${size}" ${size})
  check_icon("${size}x${size}@2" ${double})
endforeach()

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(LENGTH installed count)
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The installed identity is incomplete:\n  ${text}")
endif()
message(STATUS "${count} files in place under ${share}")
