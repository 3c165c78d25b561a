#include "ZentikCLI/Commands.hpp"

#include "DesignExporting/ZentikExporter.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Files.hpp"
#include "Platform/NumberText.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ExportBaseName.hpp"
#include "ZentikCLI/ExportOptionValues.hpp"
#include "ZentikCLI/ExportTargetOptions.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* exportUsageText =
    "Usage: zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | "
    "--node <id-or-name>] [--scale <n> | --width <px> [--height <px>]] "
    "[--background document|transparent|#RRGGBB] [--embed-images]";

const std::string* optionText(const CLIOptions& options, const std::string& name) {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
}

// An existing folder receives the file under the node's name; any other path is the file itself.
fs::path outputLocation(const fs::path& out, const ZentikExportScope& scope, const DesignDocument& document,
                        ZentikExportFormat format) {
    if (fs::is_directory(out)) {
        return out / (exportBaseName(scope, document) + "." + std::string(toText(format)));
    }
    return out;
}

// Whole pixels for PNG already; an SVG's area in points is rounded the same way, halves away from zero.
// Sizes beyond the 64-bit integers keep their shortest text ("1e+300").
std::string sizeText(double length) {
    return wholeOrShortestText(std::round(length));
}

} // namespace

void exportCommand(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string* document = optionText(options, "document");
    if (!document) {
        throw CLIError(exportUsageText, exitCodeUsage);
    }
    const std::string* formatText = optionText(options, "format");
    const std::optional<ZentikExportFormat> format = formatText ? exportFormat(*formatText) : std::nullopt;
    if (!format) {
        throw CLIError("Export requires --format png|svg.", exitCodeUsage);
    }
    const std::string* out = optionText(options, "out");
    if (!out) {
        throw CLIError("Export requires --out <path>.", exitCodeUsage);
    }

    const fs::path documentURL = context.resolvedPath(*document);
    // The pipeline's layout is the one at the inferred viewport, which the export uses.
    const CheckedProject checked = checkProjectBytes(readProjectFileBytes(documentURL));
    const DesignDocument& design = checked.project.document;
    const ZentikExportScope scope = exportScope(options, design);
    const ZentikExportOptions settings = exportOptions(*format, options, arguments);
    const fs::path workspaceRoot = GitWorkspace::resolveWorkspace(documentURL);

    const ZentikExportResult result =
        ZentikExporter{}.exportDocument(design, checked.layout, scope, settings, workspaceRoot);
    // Finite options can still overflow into a size no file can carry.
    if (!std::isfinite(result.size.width) || !std::isfinite(result.size.height)) {
        throw CLIError("Export size is not finite.", exitCodeFailure);
    }

    const fs::path outputURL = outputLocation(context.resolvedPath(*out), scope, design, *format);
    fs::create_directories(outputURL.parent_path());
    writeFileAtomically(outputURL, result.data);

    std::string report = "Exported " + std::string(toText(*format)) + " " + sizeText(result.size.width) +
                         "x" + sizeText(result.size.height) + " to " + outputURL.native();
    for (const std::string& warning : result.warnings) {
        report += "\n  warning: " + warning;
    }
    context.print(report);
}

} // namespace zentik::cli
