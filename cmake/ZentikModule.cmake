# zentik_module(<Name> [DEPENDS <targets>...])
# Builds Sources/<Name>/*.cpp except main.cpp into the static library <Name>, and Tests/<Name>Tests/*.cpp
# (when present) into the test executable <Name>Tests, whose tests carry the CTest label <Name>.
function(zentik_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Sources/${name}/*.cpp")
  # A program's entry (main.cpp) belongs to the program, not to the module's library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    # A module of headers only (a descriptor, or one whose code has not landed yet).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/Sources")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  zentik_module_tests(${name} ${name} ${ARG_TEST_DEPENDS})
endfunction()

# zentik_module_tests(<Name> <targets>... [TIMEOUT <seconds>]): the test executable of one module folder;
# each test may take 120 s unless TIMEOUT says otherwise.
function(zentik_module_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(dir "${PROJECT_SOURCE_DIR}/Tests/${name}Tests")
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
  target_compile_definitions(${name}Tests PRIVATE ZENTIK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/Tests/Fixtures")
  # A per-test timeout turns a hang into a failure instead of eating CI's time.
  gtest_discover_tests(${name}Tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name} TIMEOUT ${ARG_TIMEOUT})
endfunction()
