# The scripts every workspace carries (Sources/DuzaziDurOred/Guidance/ToolScripts): embedded into the guidance
# area so the service writes exactly these bytes, and run by their own tests under Node.js and bash.
include("${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake")

set(zentik_tool_scripts "${PROJECT_SOURCE_DIR}/Sources/DuzaziDurOred/Guidance/ToolScripts")
zentik_embed_file(DuzaziDurOredGuidance "${zentik_tool_scripts}/zentik" workspaceWrapperScript)
zentik_embed_file(DuzaziDurOredGuidance "${zentik_tool_scripts}/zentik-lint.mjs" workspaceValidatorScript)

if(ZENTIK_BUILD_TESTS AND TARGET DuzaziDurOredGuidanceTests)
  set(script_tests "${PROJECT_SOURCE_DIR}/Tests/DuzaziDurOredTests/Guidance")
  # The guidance tests compare written scripts with their sources.
  get_target_property(guidance_test_sources DuzaziDurOredGuidanceTests SOURCES)
  zentik_define_path(ZENTIK_TOOL_SCRIPTS_DIR "${zentik_tool_scripts}" ${guidance_test_sources})

  find_program(ZENTIK_NODE_PROGRAM NAMES node nodejs REQUIRED)
  add_test(NAME DuzaziDurOred.ValidatorScript
           COMMAND "${ZENTIK_NODE_PROGRAM}" --test "${script_tests}/ValidatorScript.test.mjs")
  set_tests_properties(DuzaziDurOred.ValidatorScript PROPERTIES
    LABELS DuzaziDurOred TIMEOUT 120
    ENVIRONMENT "ZENTIK_VALIDATOR_SCRIPT=${zentik_tool_scripts}/zentik-lint.mjs")

  find_program(ZENTIK_BASH_PROGRAM NAMES bash REQUIRED)
  add_test(NAME DuzaziDurOred.WrapperScript
           COMMAND "${ZENTIK_BASH_PROGRAM}" "${script_tests}/WrapperScript.test.sh" "${zentik_tool_scripts}/zentik")
  set_tests_properties(DuzaziDurOred.WrapperScript PROPERTIES LABELS DuzaziDurOred TIMEOUT 120)
endif()

# Where the CLI installer finds this checkout, its build folder and the `zentik` program built there. Defined
# for the one file that reads them, so the rest of the module compiles alike in every build folder.
set_source_files_properties("${PROJECT_SOURCE_DIR}/Sources/DuzaziDurOred/Installer/ZentikCLIInstallerSettings.cpp"
  PROPERTIES COMPILE_DEFINITIONS
  "ZENTIK_SOURCE_ROOT=\"${PROJECT_SOURCE_DIR}\";ZENTIK_BUILD_ROOT=\"${PROJECT_BINARY_DIR}\";ZENTIK_DEVELOPMENT_CLI=\"$<TARGET_FILE:zentik>\"")
