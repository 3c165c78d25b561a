/*
 * Words the update as one sentence from its two version numbers alone; files and refusal stay out.
 */
#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"

namespace zentik {

std::string ZentikAgentGuidanceUpdate::summary() const {
    const std::string current = currentVersion ? std::to_string(*currentVersion) : "legacy";
    return "Project AI guidance is " + current + "; latest is " + std::to_string(latestVersion) + ".";
}

} // namespace zentik
