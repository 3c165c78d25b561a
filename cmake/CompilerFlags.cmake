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
