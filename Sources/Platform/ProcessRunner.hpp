#pragma once

#include "Platform/Error.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// Where the child's standard error goes.
enum class StandardErrorHandling {
    capture, // its own pipe, returned beside standard output
    discard, // /dev/null
};

// One program to run to completion. The child inherits the caller's environment with the named variables
// removed and then the given ones set; its standard input is /dev/null.
struct ProcessRequest {
    // Started as given, without a search of PATH; it becomes the child's argv[0].
    std::filesystem::path program;
    std::vector<std::string> arguments;
    // None keeps the caller's working folder.
    std::optional<std::filesystem::path> workingFolder;
    std::vector<std::pair<std::string, std::string>> setVariables;
    std::vector<std::string> removedVariables;
    StandardErrorHandling standardError = StandardErrorHandling::capture;

    bool operator==(const ProcessRequest&) const = default;
};

struct ProcessResult {
    // The exit status; 128 plus the signal number when a signal ended the child, so never 0 then.
    std::int32_t status = 0;
    std::vector<std::uint8_t> standardOutput;
    // Empty when standard error was discarded.
    std::vector<std::uint8_t> standardError;

    bool operator==(const ProcessResult&) const = default;
};

enum class ProcessErrorKind {
    launchFailed,        // the program could not be started (missing, not executable, bad working folder)
    communicationFailed, // reading its output or waiting for it failed
};

// The payload is the system's error number; what() is the system's text for it ("No such file or directory").
class ProcessError : public CaseError<ProcessErrorKind, int> {
  public:
    ProcessError(ProcessErrorKind kind, int systemError);

    int systemError() const noexcept { return payload(); }
};

// Pointers to the texts followed by a null pointer: the shape execve takes its arguments and environment
// in. They stay valid while the texts are neither changed nor moved.
inline std::vector<char*> execArgumentPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program and waits for it, without a time-out. Both output pipes are drained while the child runs,
// so output of any size never blocks it. Throws ProcessError when the child cannot be started or its pipes
// fail; a child that starts is always waited for.
ProcessResult runProcess(const ProcessRequest& request);

} // namespace zentik
