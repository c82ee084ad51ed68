# Layering: every library compiles against an include root of its own in the
# build tree that holds links to its own folders and to those of the libraries
# it may use, directly or through them, and to nothing else, so that a header
# of a library above it (or beside it) is not found. Building a library first
# checks the includes in its sources: none reaches past the root, and none in a
# widget-free library names a Qt Widgets header. Configuration checks every
# library's links, followed through every target they reach, against its USES
# (a generator expression among them may name no library of the project), keeps
# Qt Widgets out of the widget-free libraries, and refuses any include folder
# besides the library's root that lies in the source or build tree, or that it
# cannot judge. Not read: include folders given as compiler flags (-I in
# compile options or CMAKE_CXX_FLAGS), and a library name that a generator
# expression reads from a property or pieces together from parts. The
# `layering.*` tests report on every root and every library's includes, and
# tests/layering breaks each rule once in a small project.
include_guard(GLOBAL)
set(CANTRELO_INCLUDE_CHECK "${CMAKE_CURRENT_LIST_DIR}/CantreloIncludeCheck.cmake")
set(CANTRELO_WIDGET_HEADERS "${CMAKE_BINARY_DIR}/layer-probes/widget-headers.txt")
# The libraries below the widget layer, by name: whatever their QT lists or
# links say, they may neither link Qt Widgets nor include its headers.
set(CANTRELO_WIDGET_FREE_LIBRARIES platform core files engine media)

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
  if(short IN_LIST CANTRELO_WIDGET_FREE_LIBRARIES AND "Widgets" IN_LIST qt_modules)
    list(JOIN CANTRELO_WIDGET_FREE_LIBRARIES ", " widget_free)
    message(FATAL_ERROR
      "cantrelo_library(${short}) lists Widgets in QT, but ${short} is below the widget layer "
      "(${widget_free}) and may not use Qt Widgets")
  endif()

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
# layering.<short>.includes reports the check its build runs first on the
# includes in its sources (CantreloIncludeCheck.cmake): none reaches past the
# include root, and none in a widget-free library names a Qt Widgets header.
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

    cantrelo_include_check_command(${short} check)
    add_test(NAME layering.${short}.includes COMMAND ${check})
  endforeach()
endfunction()

# cantrelo_include_check_command(<short> <out>): the command that checks the
# includes in the library's sources, with the widget rule for a widget-free one.
function(cantrelo_include_check_command short out)
  get_property(folders GLOBAL PROPERTY CANTRELO_FOLDERS_${short})
  list(TRANSFORM folders PREPEND "${PROJECT_SOURCE_DIR}/src/")
  set(widgets_rule "")
  if(short IN_LIST CANTRELO_WIDGET_FREE_LIBRARIES)
    cantrelo_widget_headers_once()
    set(widgets_rule "-DWIDGET_HEADERS=${CANTRELO_WIDGET_HEADERS}")
  endif()
  set(${out} ${CMAKE_COMMAND} -DLIBRARY=cantrelo_${short} "-DBASE=${PROJECT_SOURCE_DIR}" ${widgets_rule}
    -P "${CANTRELO_INCLUDE_CHECK}" -- ${folders} PARENT_SCOPE)
endfunction()

# cantrelo_check_includes_on_build(<short>): the library builds only after its
# includes pass the check, which runs again when one of its sources changes.
function(cantrelo_check_includes_on_build short)
  cantrelo_include_check_command(${short} check)
  get_property(folders GLOBAL PROPERTY CANTRELO_FOLDERS_${short})
  set(sources "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  set(depends "${CANTRELO_INCLUDE_CHECK}")
  if(check MATCHES "-DWIDGET_HEADERS=")
    list(APPEND depends "${CANTRELO_WIDGET_HEADERS}")
  endif()
  set(stamp "${CMAKE_BINARY_DIR}/layer-probes/${short}.includes-checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${sources} ${depends}
    COMMENT "Checking the includes of cantrelo_${short}"
    VERBATIM)
  add_custom_target(cantrelo_${short}_includes DEPENDS "${stamp}")
  add_dependencies(cantrelo_${short} cantrelo_${short}_includes)
endfunction()

# cantrelo_widget_headers_once(): lists the Qt Widgets headers once a configuration.
function(cantrelo_widget_headers_once)
  get_property(done GLOBAL PROPERTY CANTRELO_WIDGET_HEADERS_DONE)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY CANTRELO_WIDGET_HEADERS_DONE TRUE)
  cantrelo_widget_headers("${CANTRELO_WIDGET_HEADERS}")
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

# cantrelo_expression_targets(<start> <chain> <entry> <layer targets> <out>):
# the targets a generator expression among the links names, each word that
# names a target, whatever the conditions around it say. A word that names one
# of the layer targets (or an alias of one), or begins with "cantrelo_" and
# names no target, stops configuration: a link to a library of the project is
# written plainly, where the check reads it.
function(cantrelo_expression_targets start chain entry layer_targets out)
  string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" words "${entry}")
  set(targets "")
  foreach(word IN LISTS words)
    set(named "${word}")
    if(TARGET "${word}")
      get_target_property(aliased "${word}" ALIASED_TARGET)
      if(aliased)
        set(named "${aliased}")
      endif()
      list(APPEND targets "${named}")
    endif()
    if(named IN_LIST layer_targets OR (word MATCHES "^cantrelo_" AND NOT TARGET "${word}"))
      message(FATAL_ERROR
        "${start} links ${word} inside the generator expression \"${entry}\" (${chain} -> ${word}); "
        "the layering follows no library of the project through a generator expression: link it plainly")
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# cantrelo_linked_targets(<target> <layer targets> <out-targets> <out-chains>):
# every target the target links or passes on, followed through the links of
# each target reached (its own and those it passes on), with, for each, the
# chain of links that reaches it ("a -> b -> c"). Aliases count as the target
# they name, and entries that name no target (flags, files, system libraries)
# end their chain. $<LINK_ONLY:x> counts as x, any other generator expression
# as the targets it names (cantrelo_expression_targets).
function(cantrelo_linked_targets start layer_targets out_targets out_chains)
  set(reached "")
  set(chains "")
  set(queue ${start})
  set(queue_chains ${start})
  while(queue)
    list(POP_FRONT queue current)
    list(POP_FRONT queue_chains current_chain)
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      if(NOT links)
        continue()
      endif()
      foreach(entry IN LISTS links)
        if(entry MATCHES "^::@")
          continue()
        elseif(entry MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
          set(names "${CMAKE_MATCH_1}")
        elseif(entry MATCHES "\\$<")
          cantrelo_expression_targets(${start} "${current_chain}" "${entry}" "${layer_targets}" names)
        else()
          set(names "${entry}")
        endif()
        foreach(link IN LISTS names)
          if(TARGET "${link}")
            get_target_property(aliased "${link}" ALIASED_TARGET)
            if(aliased)
              set(link "${aliased}")
            endif()
          endif()
          if(link STREQUAL start OR link IN_LIST reached)
            continue()
          endif()
          set(chain "${current_chain} -> ${link}")
          list(APPEND reached "${link}")
          list(APPEND chains "${chain}")
          if(TARGET "${link}")
            list(APPEND queue "${link}")
            list(APPEND queue_chains "${chain}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
  set(${out_targets} ${reached} PARENT_SCOPE)
  set(${out_chains} ${chains} PARENT_SCOPE)
endfunction()

# cantrelo_include_folder_fault(<folder> <out>): why an include folder other
# than a library's own include root is refused, or "" when it is not: a folder
# of the source or the build tree (which holds the other libraries' roots)
# would let the library see past its root, and neither a relative folder nor a
# generator expression can be judged before the build.
function(cantrelo_include_folder_fault folder out)
  set(fault "")
  if(folder MATCHES "\\$<")
    set(fault "a generator expression, which the layering cannot judge")
  elseif(NOT IS_ABSOLUTE "${folder}")
    set(fault "a relative folder, which the layering cannot judge")
  else()
    cmake_path(NORMAL_PATH folder)
    foreach(tree IN ITEMS source build)
      if(tree STREQUAL "source")
        set(top "${CMAKE_SOURCE_DIR}")
      else()
        set(top "${CMAKE_BINARY_DIR}")
      endif()
      cmake_path(IS_PREFIX top "${folder}" NORMALIZE inside)
      if(inside)
        set(fault "a folder of the ${tree} tree")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# cantrelo_check_include_folders(<short> <layer targets> <reached> <chains>):
# the library's include folders, and those every target it reaches other than
# the layers passes on, name only its own include root and folders outside the
# source and build trees (Qt's, the system's). The layers reached are checked
# as libraries themselves.
function(cantrelo_check_include_folders short layer_targets reached chains)
  set(root "${CMAKE_BINARY_DIR}/layers/${short}")
  set(advice "a library includes only through its include root (${root}), which holds the folders of the libraries it may use")
  foreach(property IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
    get_target_property(folders cantrelo_${short} ${property})
    if(NOT folders)
      continue()
    endif()
    list(REMOVE_ITEM folders "${root}")
    foreach(folder IN LISTS folders)
      cantrelo_include_folder_fault("${folder}" fault)
      if(fault)
        message(FATAL_ERROR "cantrelo_${short} takes the include folder ${folder} (${property}), ${fault}; ${advice}")
      endif()
    endforeach()
  endforeach()
  get_property(checked GLOBAL PROPERTY CANTRELO_INCLUDES_CHECKED)
  foreach(target chain IN ZIP_LISTS reached chains)
    if(NOT TARGET "${target}" OR target IN_LIST layer_targets OR target IN_LIST checked)
      continue()
    endif()
    foreach(property IN ITEMS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
      get_target_property(folders "${target}" ${property})
      if(NOT folders)
        continue()
      endif()
      foreach(folder IN LISTS folders)
        cantrelo_include_folder_fault("${folder}" fault)
        if(fault)
          message(FATAL_ERROR
            "cantrelo_${short} takes the include folder ${folder} from ${target} (${chain}), ${fault}; ${advice}")
        endif()
      endforeach()
    endforeach()
    list(APPEND checked "${target}")
  endforeach()
  set_property(GLOBAL PROPERTY CANTRELO_INCLUDES_CHECKED ${checked})
endfunction()

# cantrelo_check_layering(): every declared library that a library links or
# passes on, directly or through any target between them, must be one its USES
# allows; no widget-free library reaches Qt Widgets; and no library takes an
# include folder past its include root. Runs once the whole project is read, so
# a link or folder added anywhere after the library counts. Other targets
# (resources, Qt, system libraries) are not layers: only what they pass on to
# a library is checked.
function(cantrelo_check_layering)
  get_property(declared GLOBAL PROPERTY CANTRELO_DECLARED_LIBRARIES)
  list(TRANSFORM declared PREPEND "cantrelo_" OUTPUT_VARIABLE layer_targets)
  list(JOIN CANTRELO_WIDGET_FREE_LIBRARIES ", " widget_free)
  foreach(short IN LISTS declared)
    get_property(layers GLOBAL PROPERTY CANTRELO_LAYERS_${short})
    list(TRANSFORM layers PREPEND "cantrelo_" OUTPUT_VARIABLE allowed)
    list(REMOVE_ITEM allowed cantrelo_${short})
    cantrelo_linked_targets(cantrelo_${short} "${layer_targets}" reached chains)
    foreach(link chain IN ZIP_LISTS reached chains)
      if(link IN_LIST layer_targets AND NOT link IN_LIST allowed)
        if(allowed)
          list(JOIN allowed ", " listed)
          set(listed "only ${listed}")
        else()
          set(listed "no other library")
        endif()
        message(FATAL_ERROR
          "cantrelo_${short} links ${link} (${chain}), which its USES does not allow; "
          "it may link ${listed}")
      endif()
      if(short IN_LIST CANTRELO_WIDGET_FREE_LIBRARIES AND link STREQUAL "Qt6::Widgets")
        message(FATAL_ERROR
          "cantrelo_${short} links ${link} (${chain}), but ${short} is below the widget layer "
          "(${widget_free}) and may not use Qt Widgets")
      endif()
    endforeach()
    cantrelo_check_include_folders(${short} "${layer_targets}" "${reached}" "${chains}")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL cantrelo_check_layering)
