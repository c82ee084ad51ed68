# For the check scripts run with cmake -P: the arguments after "--" are the
# folders to check. Sets <out> to them; stops with <what> named when there is
# none.
function(cantrelo_script_folders out what)
  set(folders "")
  set(after_separator FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(index RANGE ${last})
    if(after_separator)
      list(APPEND folders "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
      set(after_separator TRUE)
    endif()
  endforeach()
  if(NOT folders)
    message(FATAL_ERROR "${what}")
  endif()
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()
