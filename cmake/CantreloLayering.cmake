# Layering: every library compiles against an include root of its own in the
# build tree that holds links to its own folders and to those of the libraries
# it may use, directly or through them, and to nothing else. A library that
# includes a header of a library above it (or beside it) does not compile.

# cantrelo_layer_root(<short> <folders> <uses> <out-root>)
# Records the library, checks its USES against the libraries declared before it
# (so an unknown or misspelt name, or a use upward, stops configuration), and
# builds its include root.
function(cantrelo_layer_root short folders uses out_root)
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

# cantrelo_layering_tests(): one test per built library that preprocesses a
# probe against the library's include root: a header of each library it may
# use must be found, a header of every other library must not.
function(cantrelo_layering_tests)
  get_property(declared GLOBAL PROPERTY CANTRELO_DECLARED_LIBRARIES)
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
  endforeach()
endfunction()
