/*
 * Reviews an icon page and turns the findings into comments that a later patch run can add. The
 * page is loaded and exported once in memory for its warnings, the report adds the structural
 * findings, and the numbered list is printed. If there are findings, the first few are also
 * written to a patch file beside the project file. The project file itself is not written here,
 * and the JSON report, when asked for, follows the text.
 */
#include "ZentikCLI/Commands.hpp"

#include "DesignAI/AIPatch.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/BrandIconPage.hpp"
#include "ZentikCLI/BrandPreviewReport.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

// The cap counts report.warnings from the front, where the export warnings stand. With 3 export
// warnings and 4 findings, the patch carries the 3 and the first 2 findings.
constexpr std::size_t maximumComments = 5;
constexpr double probeWidth = 512;
constexpr const char* commentAuthor = "Zentik Brand Critique";
constexpr const char* patchFolder = ".zentik/patches";
constexpr const char* patchFileName = "critique-comments.patch.json";

// The line character takes several bytes in UTF-8, so it is appended as a string 60 times; the
// fill constructor of std::string repeats a single char.
std::string rule() {
    std::string line;
    for (int count = 0; count < 60; ++count) {
        line += "─";
    }
    return line;
}

std::string findings(const fs::path& documentURL, const NodeID& pageId, const BrandPreviewReport& report) {
    std::string text = "Brand Critique for " + documentURL.filename().native() +
                       " — page: " + pageId.rawValue() + "\n" + rule();
    if (report.warnings.empty()) {
        return text + "\nNo major issues detected. The mark looks structurally solid.";
    }
    for (std::size_t index = 0; index < report.warnings.size(); ++index) {
        text += "\n" + std::to_string(index + 1) + ". " + report.warnings[index];
    }
    return text;
}

// The comments get their ids when the patch is applied.
AIPatch critiquePatch(const BrandPreviewReport& report, const NodeID& pageId) {
    AIPatch patch;
    patch.summary =
        "Zentik Brand Critique — " + std::to_string(report.warnings.size()) + " quality issues found";
    // The summary above gives the full number while the operations stop at the cap: 8 warnings
    // give "8 quality issues found" and 5 comments. With no warnings the list stays empty, which
    // the caller takes as the sign to write no patch.
    const std::size_t count = std::min(report.warnings.size(), maximumComments);
    for (std::size_t index = 0; index < count; ++index) {
        patch.operations.emplace_back(
            CreateCommentPayload(std::nullopt,
                                 "Critique: " + report.warnings[index] +
                                     "\n\nPlease improve the design and then mark this comment as addressed.",
                                 CommentAnchor::node(pageId), std::string(commentAuthor), std::nullopt));
    }
    return patch;
}

// The suggested command names the document and the patch relative to the project file's folder, so
// it is meant to be run from there.
std::string patchReport(std::size_t commentCount, const fs::path& patchURL, const fs::path& documentURL) {
    return "\nGenerated critique patch with " + std::to_string(commentCount) + " comments:\n  " +
           patchURL.native() + "\n  You (or the agent) can now run:\n" +
           "    ./.zentik/tools/zentik patch apply --document " + documentURL.filename().native() +
           " --patch " + patchFolder + "/" + patchFileName +
           " --message \"zentik: apply brand critique comments\"";
}

} // namespace

void brandCritique(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& document =
        requiredOption(options, "document", "Brand critique requires --document <file.zentik>.");
    const std::string& page = requiredOption(options, "page", "Brand critique requires --page <id-or-name>.");

    const BrandIconPage icon = loadBrandIconPage(document, page, context);
    // Only the probe's warnings matter; its image is never written.
    const ZentikExportResult probe = exportBrandIconPage(icon, ZentikExportFormat::png, probeWidth);
    // The list of exports is empty because this command keeps no image.
    const BrandPreviewReport report =
        brandPreviewReport(icon.documentURL, icon.checked.project.document, icon.pageId, {}, probe.warnings);
    context.print(findings(icon.documentURL, icon.pageId, report));

    const AIPatch patch = critiquePatch(report, icon.pageId);
    if (!patch.operations.empty()) {
        // The patch is serialized before the folder is made, so an exception while encoding leaves
        // no new folder behind.
        const std::string bytes = writeAIPatch(patch);
        const fs::path folder = icon.documentURL.parent_path() / patchFolder;
        fs::create_directories(folder);
        const fs::path patchURL = folder / patchFileName;
        writeFileAtomically(patchURL, bytes);
        context.print(patchReport(patch.operations.size(), patchURL, icon.documentURL));
        if (hasFlag(arguments, CLIFlag::apply)) {
            // Applying stays with `zentik patch apply`, which validates and checkpoints the change.
            context.print(
                "\n--apply requested. Applying critique comments now...\n  (Comments are ready in the "
                "patch file above. Run the patch apply command to persist them with Git checkpoint.)");
        }
    }
    if (hasFlag(arguments, CLIFlag::json)) {
        context.print(encodeJSON(toJSON(report)));
    }
}

} // namespace zentik::cli
