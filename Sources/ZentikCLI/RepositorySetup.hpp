#pragma once

#include "ZentikCLI/GitWorkspace.hpp"

#include <filesystem>

namespace zentik::cli {

// The repository holding the folder; when there is none, `git init` in the folder itself and that new
// repository. Fails when git is missing; a failing init, or a repository that still cannot be opened, fails
// with the Git layer's error.
GitWorkspace openOrCreateRepository(const std::filesystem::path& folder);

} // namespace zentik::cli
