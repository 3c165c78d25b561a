#pragma once

#include <filesystem>
#include <string>

namespace zentik::cli {

// Makes the first checkpoint of a workspace folder the tool has just created: git must be available; the
// folder joins the repository that holds it, else gets one of its own; it is marked Git-managed and must pass
// validation; then the folder alone is committed with the message, so that whatever else is pending in an
// enclosing repository stays as the user left it. Returns the short hash of the commit.
std::string checkpointNewWorkspace(const std::filesystem::path& folder, const std::string& message);

} // namespace zentik::cli
