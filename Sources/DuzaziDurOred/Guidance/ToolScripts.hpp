#pragma once

#include <string_view>

namespace zentik {

// The scripts every workspace carries, embedded at build time from the files in ToolScripts/ so that the
// bytes written are the bytes their tests run.

// `.zentik/tools/zentik`: the bash wrapper that finds the installed command-line tool and runs it.
std::string_view workspaceWrapperScript() noexcept;
// `.zentik/tools/zentik-lint.mjs` and `validate-zentik-json.mjs`: the read-only validator for Node.js.
std::string_view workspaceValidatorScript() noexcept;

} // namespace zentik
