# The debug preset compiles each target's sources in batches (CMAKE_UNITY_BUILD): a batch reads the heavy
# headers (JSON, GoogleTest) once instead of once a source, which takes the sanitizer build to a third of its
# time. Sources of a target then share one translation unit, so their file-local names must differ. These
# sources still clash with another of their target and are compiled on their own until the clash is renamed
# away; take a line out once it is.
set(zentik_separately_compiled_sources
  Tests/DuzaziDurOredTests/AgentGuidanceUpdateTests.cpp
  Tests/DuzaziDurOredTests/LogoExplorationDocumentTests.cpp
  Tests/DuzaziDurOredTests/ProjectCreationTests.cpp
  Tests/DuzaziDurOredTests/WorkspaceFileSearchTests.cpp
  Tests/DuzaziDurOredTests/WorkspaceFileTreeTests.cpp
  Tests/DuzaziDurOredTests/WorkspaceLocationsTests.cpp
  Tests/ZentikCLITests/CommentsCommandTests.cpp
  Tests/ZentikCLITests/ProjectCommandTests.cpp)
list(TRANSFORM zentik_separately_compiled_sources PREPEND "${PROJECT_SOURCE_DIR}/")
set_source_files_properties(${zentik_separately_compiled_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
