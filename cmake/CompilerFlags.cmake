# Warnings and floating-point rules shared by every target.
# -ffp-contract=off keeps a*b+c as two roundings: layout results must not depend on the CPU.
# Never add -ffast-math, -march or -mtune here.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -ffp-contract=off)
if(ZENTIK_WERROR)
  add_compile_options(-Werror)
endif()

find_program(ZENTIK_CCACHE ccache)
if(ZENTIK_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ZENTIK_CCACHE}")
endif()

# GCC 12 reports overlapping copies inside std::string concatenation once it inlines at -O3 (a false
# positive fixed in GCC 13); the optimised build would otherwise fail on correct code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

# lld links the large sanitizer programs several times faster than the system linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=lld)
endif()

# __FILE__ names sources relative to the checkout, as batches of sources (unity builds) include them by absolute
# path: the test objects then compile alike in every clone, and ccache reuses them.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
