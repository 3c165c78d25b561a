# zentik_module(<Name> [DEPENDS <targets>...] [TEST_DEPENDS <targets>...])
# Builds Sources/<Name>/*.cpp except main.cpp into the static library <Name>, and Tests/<Name>Tests/*.cpp
# (when present) into the test executable <Name>Tests, whose tests carry the CTest label <Name>.
function(zentik_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  zentik_module_library(${name} "${PROJECT_SOURCE_DIR}/Sources/${name}" ${ARG_DEPENDS})
  zentik_module_tests(${name} ${name} ${ARG_TEST_DEPENDS})
endfunction()

# zentik_module_area(<Module> <Area> [DEPENDS <targets>...] [TEST_DEPENDS <targets>...])
# One area of a module split by area: Sources/<Module>/<Area>/*.cpp (and the tier folders below it, e.g.
# Session/State/) into the static library <Module><Area>, whose headers are included as "<Module>/<Area>/X.hpp"
# or "<Module>/<Area>/<Tier>/X.hpp", and Tests/<Module>Tests/<Area>/*.cpp into the test
# executable <Module><Area>Tests, labelled <Module> like the rest of the module. An area without sources yet
# (or without its folder) is a library of headers only.
function(zentik_module_area module area)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  zentik_module_library(${module}${area} "${PROJECT_SOURCE_DIR}/Sources/${module}/${area}" TIERS ${ARG_DEPENDS})
  zentik_module_tests(${module}${area} ${module}${area} ${ARG_TEST_DEPENDS}
    FOLDER "${PROJECT_SOURCE_DIR}/Tests/${module}Tests/${area}" LABEL ${module})
endfunction()

# zentik_module_library(<target> <folder> [TIERS] <dependencies>...): the folder's *.cpp except main.cpp (with
# TIERS, also those of the folders one level below it) as the static library <target>, linked with the
# dependencies; sources include headers by their path below Sources/.
function(zentik_module_library target folder)
  set(patterns "${folder}/*.cpp")
  set(dependencies ${ARGN})
  if(ARGV2 STREQUAL "TIERS")
    list(APPEND patterns "${folder}/*/*.cpp")
    list(REMOVE_AT dependencies 0)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  # A program's entry (main.cpp) belongs to the program, not to the module's library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
    target_link_libraries(${target} PUBLIC ${dependencies})
  else()
    # A module of headers only (a descriptor, or one whose code has not landed yet).
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/Sources")
    target_link_libraries(${target} INTERFACE ${dependencies})
  endif()
endfunction()

# zentik_module_tests(<Name> <targets>... [TIMEOUT <seconds>] [FOLDER <folder>] [LABEL <label>]): the test
# executable <Name>Tests of one test folder (Tests/<Name>Tests unless FOLDER says otherwise), whose tests carry
# the CTest label <Name> unless LABEL says otherwise; each test may take 120 s unless TIMEOUT says otherwise.
function(zentik_module_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT;FOLDER;LABEL" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(dir "${PROJECT_SOURCE_DIR}/Tests/${name}Tests")
  if(ARG_FOLDER)
    set(dir "${ARG_FOLDER}")
  endif()
  set(label ${name})
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()
  if(NOT ZENTIK_BUILD_TESTS OR NOT EXISTS "${dir}")
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}Tests ${test_sources})
  target_link_libraries(${name}Tests PRIVATE ${ARG_UNPARSED_ARGUMENTS} TestSupport
    GTest::gmock GTest::gtest_main)
  # Shared fixture builders; the library is defined once all modules exist.
  file(GLOB fixture_sources "${PROJECT_SOURCE_DIR}/Tests/Fixtures/*.cpp")
  if(fixture_sources)
    target_link_libraries(${name}Tests PRIVATE TestFixtures)
  endif()
  zentik_define_path(ZENTIK_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/Tests/Fixtures" ${test_sources})
  # A per-test timeout turns a hang into a failure instead of eating CI's time.
  gtest_discover_tests(${name}Tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
endfunction()
