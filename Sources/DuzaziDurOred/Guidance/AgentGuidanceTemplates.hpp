#pragma once

#include <string>
#include <string_view>

namespace zentik::agent_guidance {

// The full text of each guidance file; names are inserted as given.
std::string agentsTemplate(std::string_view projectName, std::string_view documentFileName);
std::string designSkillTemplate(std::string_view projectName);
std::string documentSkillTemplate(std::string_view documentFileName);
std::string formatRecipesSkillTemplate(std::string_view projectName);
std::string brandIdentitySkillTemplate(std::string_view projectName);
std::string reviewWorkflowSkillTemplate();

} // namespace zentik::agent_guidance
