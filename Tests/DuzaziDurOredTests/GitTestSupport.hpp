#pragma once

#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "Support/GitSandbox.hpp"

#include <ostream>

namespace zentik {

// Readable failure messages for issues.
inline void PrintTo(const ZentikGitTrackingIssue& issue, std::ostream* stream) {
    *stream << "{kind " << static_cast<int>(issue.kind) << ", " << issue.workspaceURL << ", \""
            << issue.message << "\", canRepair " << issue.canRepair << "}";
}

} // namespace zentik
