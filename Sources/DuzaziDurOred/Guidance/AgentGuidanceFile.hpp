#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik {

// One generated guidance file: where it goes and its whole text.
struct AgentGuidanceFile {
    std::filesystem::path url;
    std::string body;

    bool operator==(const AgentGuidanceFile&) const = default;
};

} // namespace zentik

// Guidance for coding agents: `AGENTS.md` and five `.zentik/skills/<skill>/SKILL.md` files.
namespace zentik::agent_guidance {

// Every generated guidance file is the version comment, the start marker, an empty line, the managed
// content, an empty line, the end marker and a line break; the user's own notes may follow.
inline constexpr std::string_view guidanceVersionPrefix = "<!-- zentik-guidance-version:";
inline constexpr std::string_view managedStartMarker = "<!-- zentik-managed-start -->";
inline constexpr std::string_view managedEndMarker = "<!-- zentik-managed-end -->";
inline constexpr std::string_view userNotesMarker = "<!-- zentik-user-notes -->";

} // namespace zentik::agent_guidance
