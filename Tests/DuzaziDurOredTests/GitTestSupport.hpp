#pragma once

#include "../PlatformTests/GitSandbox.hpp"
#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "Platform/ProcessRunner.hpp"

#include <ostream>
#include <string>

namespace zentik::test_support {

// The absolute path of the real git program.
inline std::string realGitProgram() {
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", "command -v git"};
    const std::string found = textOf(runProcess(request).standardOutput);
    return found.substr(0, found.find('\n'));
}

} // namespace zentik::test_support

namespace zentik {

// Readable failure messages for issues.
inline void PrintTo(const ZentikGitTrackingIssue& issue, std::ostream* stream) {
    *stream << "{kind " << static_cast<int>(issue.kind) << ", " << issue.workspaceURL << ", \""
            << issue.message << "\", canRepair " << issue.canRepair << "}";
}

} // namespace zentik
