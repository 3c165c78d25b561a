#pragma once

#include <filesystem>

namespace zentik::agent_guidance {

// Writes `.zentik/patches/`, the validator script under its two names and the wrapper `.zentik/tools/zentik`
// (mode 0755 from the moment it appears), replacing earlier versions. Throws the first FileError.
void writeAgentToolFiles(const std::filesystem::path& projectURL);

} // namespace zentik::agent_guidance
