/*
 * Turns the text of the export options into the values the exporter takes. exportOptions reads
 * background, scale, width and height from the parsed option map and the embed flag from the raw
 * arguments, and numbers pass through a check that refuses infinite and not-a-number values.
 */
#include "ZentikCLI/ExportOptionValues.hpp"

#include "Platform/EnumText.hpp"
#include "Platform/LetterCase.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/NumberOption.hpp"

#include <cmath>

namespace zentik::cli {

namespace {

std::optional<std::string> option(const CLIOptions& options, const std::string& name) {
    const auto found = options.find(name);
    return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
}

ZentikExportBackground background(const std::optional<std::string>& text) {
    if (!text) {
        return ZentikExportBackground::document();
    }
    const std::string lowered = lowercased(*text);
    if (lowered == "document") {
        return ZentikExportBackground::document();
    }
    if (lowered == "transparent") {
        return ZentikExportBackground::transparent();
    }
    // The exporter interprets the colour text.
    return ZentikExportBackground::color(ColorValue(*text));
}

// An absent option keeps the default, and no default gives no value.
std::optional<double> finiteNumberOption(const CLIOptions& options, const std::string& name,
                                         const std::optional<double>& defaultValue) {
    const std::optional<std::string> text = option(options, name);
    const std::optional<double> value = doubleOption(text, defaultValue);
    if (value && !std::isfinite(*value)) {
        // The message reads the typed text, so a default must be finite or absent: a non-finite
        // one would get here with no text to quote. The callers pass 1.0 or none.
        throw CLIError("Expected a finite number, got '" + *text + "'.", exitCodeUsage);
    }
    return value;
}

} // namespace

std::optional<ZentikExportFormat> exportFormat(const std::string& text) {
    return fromText<ZentikExportFormat>(lowercased(text));
}

ZentikExportOptions exportOptions(ZentikExportFormat format, const CLIOptions& options,
                                  const CLIArguments& arguments) {
    ZentikExportOptions exportOptions;
    exportOptions.format = format;
    exportOptions.background = background(option(options, "background"));
    // The default of 1.0 already covers an absent scale; value_or only unwraps the optional into
    // the plain number.
    exportOptions.scale = finiteNumberOption(options, "scale", 1.0).value_or(1.0);
    exportOptions.width = finiteNumberOption(options, "width", std::nullopt);
    exportOptions.height = finiteNumberOption(options, "height", std::nullopt);
    exportOptions.embedImages = hasFlag(arguments, CLIFlag::embedImages);
    return exportOptions;
}

} // namespace zentik::cli
