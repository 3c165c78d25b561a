#include "DuzaziDurOred/Guidance/AgentGuidanceFiles.hpp"

#include "DuzaziDurOred/Guidance/AgentGuidanceTemplates.hpp"
#include "DuzaziDurOred/Guidance/AgentToolFiles.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik::agent_guidance {

std::vector<AgentGuidanceFile> agentGuidanceFiles(std::string_view projectName,
                                                  std::string_view documentFileName,
                                                  const std::filesystem::path& projectURL) {
    using namespace workspace_layout;
    const auto skill = [&projectURL](std::string_view name) {
        return joinedUnder(projectURL, skillFile(name));
    };
    return {
        {joinedUnder(projectURL, agentsGuideFile), agentsTemplate(projectName, documentFileName)},
        {skill(skillNames[0]), designSkillTemplate(projectName)},
        {skill(skillNames[1]), documentSkillTemplate(documentFileName)},
        {skill(skillNames[2]), formatRecipesSkillTemplate(projectName)},
        {skill(skillNames[3]), brandIdentitySkillTemplate(projectName)},
        {skill(skillNames[4]), reviewWorkflowSkillTemplate()},
    };
}

void writeAgentGuidanceFiles(std::string_view projectName, std::string_view documentFileName,
                             const std::filesystem::path& projectURL) {
    workspace_files::createFoldersInside(projectURL, workspace_layout::skillsFolder);
    writeAgentToolFiles(projectURL);
    for (const AgentGuidanceFile& file : agentGuidanceFiles(projectName, documentFileName, projectURL)) {
        workspace_files::writeFileInside(projectURL, workspaceRelativePath(file.url, projectURL), file.body);
    }
}

} // namespace zentik::agent_guidance
