#pragma once

#include "../PlatformTests/GitSandbox.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace zentik::cli_test {

// The shared git sandbox and helpers, under the names these tests use.
using namespace test_support;

// What a CLIError thrown by `action` carries.
struct CLIFailure {
    std::string text;
    int exitCode = 0;

    bool operator==(const CLIFailure&) const = default;
    friend std::ostream& operator<<(std::ostream& stream, const CLIFailure& failure) {
        return stream << "{\"" << failure.text << "\", code " << failure.exitCode << "}";
    }
};

inline CLIFailure cliFailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CLIError& error) {
        return {error.what(), error.exitCode()};
    }
    ADD_FAILURE() << "no CLIError was thrown";
    return {};
}

} // namespace zentik::cli_test
