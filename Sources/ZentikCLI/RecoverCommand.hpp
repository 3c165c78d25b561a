#pragma once

#include "Platform/Clock.hpp"
#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `recover` with the clock that names the quarantine folders.
void runRecovery(const CLIArguments& arguments, CLIContext& context, const Clock& clock);

} // namespace zentik::cli
