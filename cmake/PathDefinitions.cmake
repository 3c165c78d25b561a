# zentik_define_path(<name> <path> <sources>...)
# Defines the macro <name> as the text of <path> for those of <sources> that name it. A path on every compile
# line of a target would differ between checkouts and keep ccache from reusing any of the target's objects in a
# fresh clone; on the few files that need it, only those are compiled again. A source that starts to name the
# macro gets it at the next configuration (cmake --preset ...).
function(zentik_define_path name path)
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" uses REGEX "${name}" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS "${name}=\"${path}\"")
    endif()
  endforeach()
endfunction()
