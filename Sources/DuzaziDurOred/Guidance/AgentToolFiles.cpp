#include "DuzaziDurOred/Guidance/AgentToolFiles.hpp"

#include "DuzaziDurOred/Guidance/ToolScripts.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik::agent_guidance {

namespace {

constexpr mode_t kScriptMode = 0644;
// The mode is set on the temporary file before it replaces the wrapper, so an agent starting the wrapper
// while the workspace opens never finds it without its execute bits.
constexpr mode_t kWrapperMode = 0755;

} // namespace

void writeAgentToolFiles(const std::filesystem::path& projectURL) {
    using namespace workspace_layout;
    using workspace_files::writeFileInside;
    workspace_files::createFoldersInside(projectURL, patchesFolder);
    // The first write makes the tools folder.
    writeFileInside(projectURL, lintScriptFile, workspaceValidatorScript(), kScriptMode);
    writeFileInside(projectURL, validateScriptFile, workspaceValidatorScript(), kScriptMode);
    writeFileInside(projectURL, toolWrapperFile, workspaceWrapperScript(), kWrapperMode);
}

} // namespace zentik::agent_guidance
