# zentik_desktop_sources(<out-var> <folder>)
# The sources of a desktop (Qt) target below <folder>: its .cpp files, its .qrc resources and its headers. The
# headers are listed so that AUTOMOC reads them: a Q_OBJECT class declared in a header without a source of the
# same name would otherwise get no moc output and fail to link ("undefined vtable").
function(zentik_desktop_sources out_var folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.hpp" "${folder}/*.qrc")
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
