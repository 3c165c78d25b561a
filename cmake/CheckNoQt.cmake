# Run with `cmake -DPROGRAM=<file> -P CheckNoQt.cmake`: fails when the dynamic section of the program names a
# Qt library among the libraries it needs.
execute_process(COMMAND readelf --dynamic "${PROGRAM}" OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the dynamic section of ${PROGRAM}: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[libQt[^]\n]*\\]" qt_libraries "${dynamic}")
if(qt_libraries)
  list(JOIN qt_libraries "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} links Qt:\n  ${shown}")
endif()
message(STATUS "${PROGRAM} links no Qt library")
