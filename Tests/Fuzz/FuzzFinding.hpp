#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

namespace zentik::test_support {

// Reports a broken property and stops, so that libFuzzer keeps the input as a finding.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

// The same for a property broken by an exception, whose text is shown first.
[[noreturn]] inline void finding(const std::exception& error, const char* what) {
    std::fprintf(stderr, "%s\n", error.what());
    finding(what);
}

// What `read` returns, or none when it refuses the input with a `Refusal`. Running out of memory passes
// through to libFuzzer; any other exception is the finding `otherFailure`.
template <class Refusal, class Read>
auto readOrRefused(Read&& read, const char* otherFailure) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Refusal&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        finding(error, otherFailure);
    }
}

} // namespace zentik::test_support
