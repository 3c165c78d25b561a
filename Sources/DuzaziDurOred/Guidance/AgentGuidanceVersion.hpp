#pragma once

namespace zentik {

// The version of the guidance written for coding agents. A workspace whose guidance files carry another
// version (older or newer) is offered an update; the command-line tool names it in its version text.
inline constexpr int agentGuidanceVersion = 12;

} // namespace zentik
