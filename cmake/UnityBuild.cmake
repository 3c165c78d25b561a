# The debug preset compiles each target's sources in batches (CMAKE_UNITY_BUILD): a batch reads the heavy
# headers (JSON, GoogleTest) once instead of once a source, which takes the sanitizer build to a third of its
# time. Sources of a target then share one translation unit, so their file-local names must differ; a header
# of the test folder holds what several of them need.
