/*
 * Exports an icon page at a row of sizes, reviews it and leaves the review beside the images. The
 * loaded page goes through the PNG exports, then the SVG export, and both record their results in
 * one PreviewFiles value. The report is built from that value, so it must come after both. PNG
 * failures leave the command as exceptions, while an SVG failure is turned into a warning.
 */
#include "ZentikCLI/Commands.hpp"

#include "Platform/Files.hpp"
#include "ZentikCLI/BrandIconPage.hpp"
#include "ZentikCLI/BrandPreviewReport.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <array>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::array<int, 7> previewWidths{1024, 512, 256, 128, 64, 32, 16};

struct PreviewFiles {
    std::vector<std::string> written;
    std::vector<std::string> warnings; // the SVG export's
};

// Stops at the first PNG that fails; the files already written stay.
void writePNGs(const BrandIconPage& icon, const fs::path& folder, PreviewFiles& files) {
    // Widths run from largest to smallest, and each names its file: 64 gives 64.png. Warnings of
    // these exports are dropped, since the report takes those of the SVG export.
    for (const int width : previewWidths) {
        const ZentikExportResult result = exportBrandIconPage(icon, ZentikExportFormat::png, width);
        const fs::path file = folder / (std::to_string(width) + ".png");
        writeFileAtomically(file, result.data);
        files.written.push_back(file.native());
    }
}

// The path is recorded after the write has succeeded, so a failed SVG does not appear among the
// exports. The catch replaces the warnings with one line and lets the review go on.
void writeSVG(const BrandIconPage& icon, const fs::path& folder, PreviewFiles& files) {
    try {
        ZentikExportResult result = exportBrandIconPage(icon, ZentikExportFormat::svg);
        const fs::path file = folder / "icon.svg";
        writeFileAtomically(file, result.data);
        files.written.push_back(file.native());
        files.warnings = std::move(result.warnings);
    } catch (const std::exception& failure) {
        files.warnings = {"SVG preview export failed: " + describe(failure)};
    }
}

std::string textReport(const fs::path& folder, const BrandPreviewReport& report) {
    std::string text = "Brand preview exported to " + folder.native();
    for (const std::string& file : report.exports) {
        text += "\n  " + file;
    }
    if (!report.warnings.empty()) {
        text += "\nWarnings:";
        for (const std::string& warning : report.warnings) {
            text += "\n  " + warning;
        }
    }
    return text;
}

} // namespace

void brandPreview(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& document =
        requiredOption(options, "document", "Brand preview requires --document <file.zentik>.");
    const std::string& page = requiredOption(options, "page", "Brand preview requires --page <id-or-name>.");
    const std::string& out = requiredOption(options, "out", "Brand preview requires --out <folder>.");

    const BrandIconPage icon = loadBrandIconPage(document, page, context);
    const fs::path folder = context.resolvedPath(out);
    // The folder is made after the project has loaded and the page has been resolved, so a
    // mistyped page creates nothing.
    fs::create_directories(folder);

    PreviewFiles files;
    writePNGs(icon, folder, files);
    writeSVG(icon, folder, files);
    const BrandPreviewReport report = brandPreviewReport(icon.documentURL, icon.checked.project.document,
                                                         icon.pageId, files.written, files.warnings);
    // Encoded once, so the file and the --json output hold the same text. The report's export list
    // was fixed before this write and therefore does not name report.json.
    const std::string json = encodeJSON(toJSON(report));
    writeFileAtomically(folder / "report.json", json);

    context.print(hasFlag(arguments, CLIFlag::json) ? json : textReport(folder, report));
}

} // namespace zentik::cli
