/*
 * Sets up a project's agent guidance: agentGuidanceFileURLs fixes the paths and their order,
 * agentGuidanceFiles joins each path to its text, and writeAgentGuidanceFiles puts the result on
 * disk. The path order is the link between the first two, since texts are matched to paths by
 * index.
 */
#include "DuzaziDurOred/Guidance/AgentGuidanceFiles.hpp"

#include "DuzaziDurOred/Guidance/AgentGuidanceTemplates.hpp"
#include "DuzaziDurOred/Guidance/AgentToolFiles.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik::agent_guidance {

std::vector<std::filesystem::path> agentGuidanceFileURLs(const std::filesystem::path& projectURL) {
    using namespace workspace_layout;
    std::vector<std::filesystem::path> urls{joinedUnder(projectURL, agentsGuideFile)};
    for (const std::string_view skill : skillNames) {
        urls.push_back(joinedUnder(projectURL, skillFile(skill)));
    }
    return urls;
}

std::vector<AgentGuidanceFile> agentGuidanceFiles(std::string_view projectName,
                                                  std::string_view documentFileName,
                                                  const std::filesystem::path& projectURL) {
    const std::vector<std::filesystem::path> urls = agentGuidanceFileURLs(projectURL);
    // The indexes 0 to 5 need five entries in skillNames, because the path list holds AGENTS.md
    // plus one path for each skill. Reordering skillNames would move the paths but not these
    // texts.
    return {
        {urls[0], agentsTemplate(projectName, documentFileName)},
        {urls[1], designSkillTemplate(projectName)},
        {urls[2], documentSkillTemplate(documentFileName)},
        {urls[3], formatRecipesSkillTemplate(projectName)},
        {urls[4], brandIdentitySkillTemplate(projectName)},
        {urls[5], reviewWorkflowSkillTemplate()},
    };
}

void writeAgentGuidanceFiles(std::string_view projectName, std::string_view documentFileName,
                             const std::filesystem::path& projectURL) {
    // The folders come first, so that the skill files below have a place to go. Each full path is
    // later turned back into one relative to the project, because writeFileInside takes root and
    // path separately.
    workspace_files::createFoldersInside(projectURL, workspace_layout::skillsFolder);
    writeAgentToolFiles(projectURL);
    for (const AgentGuidanceFile& file : agentGuidanceFiles(projectName, documentFileName, projectURL)) {
        workspace_files::writeFileInside(projectURL, workspaceRelativePath(file.url, projectURL), file.body);
    }
}

} // namespace zentik::agent_guidance
