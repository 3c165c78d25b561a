#pragma once

#include "Platform/Error.hpp"

#include <string>
#include <utility>

namespace zentik::cli {

// Process exit codes of the command-line tool.
inline constexpr int exitCodeSuccess = 0;
inline constexpr int exitCodeFailure = 1; // operational failures and every failure that is not the tool's own
inline constexpr int exitCodeUsage = 2;   // missing or unknown command, sub-command or option, unusable value

// The tool's own failure: message() goes to standard error unchanged (it may span several lines) and the
// process exits with exitCode(), exitCodeUsage or exitCodeFailure.
class CLIError : public Error {
  public:
    CLIError(std::string message, int exitCode) : Error(std::move(message)), exitCode_(exitCode) {}

    int exitCode() const noexcept { return exitCode_; }

  private:
    int exitCode_;
};

} // namespace zentik::cli
