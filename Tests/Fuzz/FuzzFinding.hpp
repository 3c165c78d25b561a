#pragma once

#include <cstdio>
#include <cstdlib>

namespace zentik::fuzz {

// Reports a broken property and stops, so that libFuzzer keeps the input as a finding.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

} // namespace zentik::fuzz
