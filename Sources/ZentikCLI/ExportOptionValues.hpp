#pragma once

#include "DesignExporting/ZentikExportTypes.hpp"
#include "ZentikCLI/Options.hpp"

#include <optional>
#include <string>

namespace zentik::cli {

// The format of a --format text in any letter case ("SVG" is svg); none for any other text.
std::optional<ZentikExportFormat> exportFormat(const std::string& text);

// The exporter options of `zentik export`, read in this order so the first bad value is the one reported:
// the background ("document" or "transparent" in any letter case, else a colour holding the text exactly as
// typed; document when absent), the scale (default 1), the width and the height (absent when not given), and
// the --embed-images flag. A number the command cannot use fails with exit code 2: a malformed one with
// "Expected a number, got '<text>'.", an infinite or not-a-number one with "Expected a finite number, got
// '<text>'.", since no output has a size made of those.
ZentikExportOptions exportOptions(ZentikExportFormat format, const CLIOptions& options,
                                  const CLIArguments& arguments);

} // namespace zentik::cli
