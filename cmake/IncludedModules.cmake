include("${CMAKE_CURRENT_LIST_DIR}/FolderIncludes.cmake")

# zentik_included_modules(<out-var> <files>...)
# The libraries that sources built outside the modules (benchmarks, hardening tests, fuzz targets) need, read
# from their includes in either spelling: `#include "DesignLayout/LayoutEngine.hpp"` names the module target
# DesignLayout and `#include "Fixtures/..."` the fixture library. Adding such a source therefore needs no
# build-file change; a changed include list reconfigures the build.
function(zentik_included_modules out_var)
  set(modules "")
  foreach(file IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    zentik_folder_includes(includes "${file}")
    foreach(spelled IN LISTS includes)
      string(REGEX REPLACE "^.([A-Za-z0-9_]+)/.*$" "\\1" folder "${spelled}")
      if(folder STREQUAL "Fixtures")
        set(folder TestFixtures)
      endif()
      if(TARGET ${folder})
        list(APPEND modules ${folder})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES modules)
  set(${out_var} ${modules} PARENT_SCOPE)
endfunction()
