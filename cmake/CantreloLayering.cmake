# Layering: every library compiles against an include root of its own in the
# build tree that holds links to its own folders and to those of the libraries
# it may use, directly or through them, and to nothing else. A library that
# includes a header of a library above it (or beside it) does not compile.
# The `layering.*` tests check every root and every include in the libraries'
# sources; configuration checks every library's links against its USES.
include_guard(GLOBAL)
set(CANTRELO_INCLUDE_CHECK "${CMAKE_CURRENT_LIST_DIR}/CantreloIncludeCheck.cmake")
set(CANTRELO_WIDGET_HEADERS "${CMAKE_BINARY_DIR}/layer-probes/widget-headers.txt")

# cantrelo_layer_root(<short> <folders> <uses> <qt-modules> <out-root>)
# Records the library, checks its USES against the libraries declared before it
# (so an unknown or misspelt name, or a use upward, stops configuration), and
# builds its include root.
function(cantrelo_layer_root short folders uses qt_modules out_root)
  get_property(declared GLOBAL PROPERTY CANTRELO_DECLARED_LIBRARIES)
  if(short IN_LIST declared)
    message(FATAL_ERROR "cantrelo_library(${short}) is declared twice")
  endif()
  set(layers ${short})
  foreach(used IN LISTS uses)
    string(REGEX REPLACE "^cantrelo_" "" used_short "${used}")
    if(NOT used MATCHES "^cantrelo_" OR NOT used_short IN_LIST declared)
      message(FATAL_ERROR
        "cantrelo_library(${short}) USES ${used}, which names no library declared before it "
        "(declared: ${declared})")
    endif()
    get_property(used_layers GLOBAL PROPERTY CANTRELO_LAYERS_${used_short})
    list(APPEND layers ${used_layers})
  endforeach()
  list(REMOVE_DUPLICATES layers)
  set_property(GLOBAL APPEND PROPERTY CANTRELO_DECLARED_LIBRARIES ${short})
  set_property(GLOBAL PROPERTY CANTRELO_LAYERS_${short} ${layers})
  set_property(GLOBAL PROPERTY CANTRELO_FOLDERS_${short} ${folders})
  set_property(GLOBAL PROPERTY CANTRELO_QT_${short} ${qt_modules})

  set(root "${CMAKE_BINARY_DIR}/layers/${short}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(layer IN LISTS layers)
    get_property(layer_folders GLOBAL PROPERTY CANTRELO_FOLDERS_${layer})
    foreach(folder IN LISTS layer_folders)
      get_filename_component(parent "${root}/${folder}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endforeach()
  endforeach()
  set(${out_root} "${root}" PARENT_SCOPE)
endfunction()

# cantrelo_layering_tests(): two tests per built library. layering.<short>
# preprocesses a probe against the library's include root: a header of each
# library it may use must be found, a header of every other library must not.
# layering.<short>.includes checks the includes in its sources
# (CantreloIncludeCheck.cmake): none reaches past the include root, and none
# below the widget layer names a Qt Widgets header.
function(cantrelo_layering_tests)
  get_property(declared GLOBAL PROPERTY CANTRELO_DECLARED_LIBRARIES)
  cantrelo_widget_headers("${CANTRELO_WIDGET_HEADERS}")
  set(samples "")
  foreach(library IN LISTS declared)
    get_property(folders GLOBAL PROPERTY CANTRELO_FOLDERS_${library})
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE headers RELATIVE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
      if(headers)
        list(SORT headers)
        list(GET headers 0 sample)
        list(APPEND samples "${library}=${sample}")
      endif()
    endforeach()
  endforeach()
  foreach(short IN LISTS declared)
    if(NOT TARGET cantrelo_${short})
      continue()
    endif()
    get_property(layers GLOBAL PROPERTY CANTRELO_LAYERS_${short})
    set(probe "// Generated: what cantrelo_${short} may and may not include.\n")
    foreach(entry IN LISTS samples)
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 library)
      list(GET pair 1 header)
      if(library IN_LIST layers)
        string(APPEND probe "#if !__has_include(\"${header}\")\n#error \"cantrelo_${short} cannot see ${header}\"\n#endif\n")
      else()
        string(APPEND probe "#if __has_include(\"${header}\")\n#error \"cantrelo_${short} can see ${header}\"\n#endif\n")
      endif()
    endforeach()
    set(probe_file "${CMAKE_BINARY_DIR}/layer-probes/${short}.cpp")
    file(CONFIGURE OUTPUT "${probe_file}" CONTENT "${probe}" @ONLY)
    add_test(NAME layering.${short}
      COMMAND ${CMAKE_CXX_COMPILER} -E -o /dev/null "-I${CMAKE_BINARY_DIR}/layers/${short}" "${probe_file}")

    get_property(folders GLOBAL PROPERTY CANTRELO_FOLDERS_${short})
    list(TRANSFORM folders PREPEND "${PROJECT_SOURCE_DIR}/src/")
    cantrelo_library_may_use_widgets(${short} may_use_widgets)
    if(may_use_widgets)
      set(widgets_rule "")
    else()
      set(widgets_rule "-DWIDGET_HEADERS=${CANTRELO_WIDGET_HEADERS}")
    endif()
    add_test(NAME layering.${short}.includes
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=cantrelo_${short} "-DBASE=${PROJECT_SOURCE_DIR}" ${widgets_rule}
        -P "${CANTRELO_INCLUDE_CHECK}" -- ${folders})
  endforeach()
endfunction()

# cantrelo_library_may_use_widgets(<short> <out>): whether the library or one it
# may use links Qt Widgets; the libraries below the widget layer may not.
function(cantrelo_library_may_use_widgets short out)
  get_property(layers GLOBAL PROPERTY CANTRELO_LAYERS_${short})
  foreach(layer IN LISTS layers)
    get_property(qt_modules GLOBAL PROPERTY CANTRELO_QT_${layer})
    if("Widgets" IN_LIST qt_modules)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# cantrelo_widget_headers(<file>): writes the names of the Qt Widgets headers,
# one a line, leaving out those Qt Gui or Qt Core holds under the same name.
function(cantrelo_widget_headers file)
  foreach(module IN ITEMS Widgets Gui Core)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER dirs INCLUDE REGEX "/Qt${module}$")
    if(NOT dirs)
      message(FATAL_ERROR "The include folder of Qt6::${module} is not known")
    endif()
    file(GLOB headers RELATIVE "${dirs}" "${dirs}/*")
    set(headers_${module} ${headers})
  endforeach()
  list(REMOVE_ITEM headers_Widgets ${headers_Gui} ${headers_Core})
  list(JOIN headers_Widgets "\n" listed)
  file(CONFIGURE OUTPUT "${file}" CONTENT "${listed}\n" @ONLY)
endfunction()

# cantrelo_check_library_links(): every declared library that a library links,
# or passes on to those that link it, must be one its USES allows. Runs once the
# whole project is read, so a link added anywhere after the library counts.
# Other targets (resources, Qt, system libraries) are not layers and not checked.
function(cantrelo_check_library_links)
  get_property(declared GLOBAL PROPERTY CANTRELO_DECLARED_LIBRARIES)
  list(TRANSFORM declared PREPEND "cantrelo_" OUTPUT_VARIABLE layer_targets)
  foreach(short IN LISTS declared)
    if(NOT TARGET cantrelo_${short})
      continue()
    endif()
    get_property(layers GLOBAL PROPERTY CANTRELO_LAYERS_${short})
    list(TRANSFORM layers PREPEND "cantrelo_" OUTPUT_VARIABLE allowed)
    list(REMOVE_ITEM allowed cantrelo_${short})
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links cantrelo_${short} ${property})
      if(NOT links)
        continue()
      endif()
      string(REGEX MATCHALL "cantrelo_[A-Za-z0-9_]+" linked "${links}")
      list(REMOVE_DUPLICATES linked)
      foreach(link IN LISTS linked)
        if(link IN_LIST layer_targets AND NOT link IN_LIST allowed)
          if(allowed)
            list(JOIN allowed ", " listed)
            set(listed "only ${listed}")
          else()
            set(listed "no other library")
          endif()
          message(FATAL_ERROR
            "cantrelo_${short} links ${link} (${property}), which its USES does not allow; "
            "it may link ${listed}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL cantrelo_check_library_links)
