#pragma once

#include "DuzaziDurOred/Guidance/AgentGuidanceFile.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace zentik::agent_guidance {

// Where the six files go below `projectURL`: AGENTS.md, then the skills in the order of
// workspace_layout::skillNames.
std::vector<std::filesystem::path> agentGuidanceFileURLs(const std::filesystem::path& projectURL);

// The six files with their texts, in the order above.
std::vector<AgentGuidanceFile> agentGuidanceFiles(std::string_view projectName,
                                                  std::string_view documentFileName,
                                                  const std::filesystem::path& projectURL);

// Writes the tool files and all six guidance files afresh, without merging: for new workspaces. Throws the
// first FileError; what was written before it stays.
void writeAgentGuidanceFiles(std::string_view projectName, std::string_view documentFileName,
                             const std::filesystem::path& projectURL);

} // namespace zentik::agent_guidance
