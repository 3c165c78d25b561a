include_guard(GLOBAL)

# zentik_includes_spelled(<out-var> <file> <line-regex>)
# The includes of <file> on lines matching <line-regex>, each as written with its delimiters.
function(zentik_includes_spelled out_var file line_regex)
  file(STRINGS "${file}" lines REGEX "${line_regex}")
  set(includes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"]).*$" "\\1" spelled "${line}")
    list(APPEND includes "${spelled}")
  endforeach()
  set(${out_var} "${includes}" PARENT_SCOPE)
endfunction()

# zentik_folder_includes(<out-var> <file>)
# The includes of <file> whose path starts with a folder ("Module/X.hpp" or <Module/X.hpp>): both spellings find
# the same header, since every module has all of Sources/ on its path.
function(zentik_folder_includes out_var file)
  zentik_includes_spelled(includes "${file}" "^[ \t]*#[ \t]*include[ \t]*[<\"][A-Za-z0-9_]+/")
  set(${out_var} "${includes}" PARENT_SCOPE)
endfunction()

# zentik_relative_includes(<out-var> <file>)
# The includes of <file> spelled relative to it ("../Module/X.hpp", "./X.hpp"): they would find a header without
# naming its module, out of the layering check's sight.
function(zentik_relative_includes out_var file)
  zentik_includes_spelled(includes "${file}" "^[ \t]*#[ \t]*include[ \t]*[<\"]\\.\\.?/")
  set(${out_var} "${includes}" PARENT_SCOPE)
endfunction()
