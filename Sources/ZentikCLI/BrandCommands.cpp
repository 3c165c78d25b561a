/*
 * Carries out `brand create`, `brand preview` and `brand critique`. Create has the workspace
 * service build a folder of brand documents and then commits it. Preview and critique share one
 * path: load and check the project, resolve the page, export it, and let brandPreviewReport derive
 * facts and warnings from the node tree. Preview writes images and the report into a folder, while
 * critique prints the warnings and turns the first few into a patch of comments. The report takes
 * export results as arguments, so exporting has to come before it.
 */
#include "ZentikCLI/BrandCommands.hpp"

#include "DesignAI/AIPatch.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DuzaziDurOred/Templates/BrandBriefInputJSON.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Files.hpp"
#include "Platform/LetterCase.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/ExportCommand.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/OutputFiles.hpp"
#include "ZentikCLI/Payloads.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

// The review of an icon page.

constexpr std::array<std::string_view, 12> semanticLayerKeywords{
    "strategy", "background", "core mark", "supporting", "color system", "small size",
    "do dont",  "do/dont",    "dark",      "mono",       "glyph",        "selection"};
// These lists are compared with lower-cased names, so each entry must be lower case or it can
// never match.
constexpr std::array<std::string_view, 3> coreMarkNames{"core mark", "core-mark", "core container"};
constexpr std::array<std::string_view, 5> smallSizeMarkers{"small size", "128", "64", "32", "16"};

// The limits differ in whether the bound itself counts. 10 root children pass and 11 warn; 6
// primitives pass and 7 warn; a shape 200 wide is ignored; a side of exactly 380 is enough; font
// size 90 passes and anything above it warns.
constexpr std::size_t maximumRootChildren = 10;
constexpr std::int64_t minimumFlaggedPrimitives = 7;
constexpr double largeShapeMinimumWidth = 200;
constexpr double coreMarkMinimumSide = 380;
constexpr double largeTextMinimumFontSize = 90;

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](std::string_view needle) { return text.find(needle) != std::string_view::npos; });
}

bool isOneOf(NodeType type, std::initializer_list<NodeType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An id the document lacks would become a null pointer here, and the checks below dereference
// these nodes without testing. Pass only ids known to exist, as collectSubtreeIds returns them.
std::vector<const DesignNode*> nodesOf(const std::vector<NodeID>& ids, const DesignDocument& document) {
    std::vector<const DesignNode*> nodes;
    nodes.reserve(ids.size());
    for (const NodeID& id : ids) {
        nodes.push_back(document.find(id));
    }
    return nodes;
}

// Takes the names of the whole document, not of one page, so a dark, mono or small-size variant on
// another page still counts.
std::vector<std::string> lowercasedNames(const DesignDocument& document) {
    std::vector<std::string> names;
    names.reserve(document.nodesById.size());
    for (const auto& entry : document.nodesById) {
        names.push_back(lowercased(entry.value->name));
    }
    return names;
}

bool someNameContains(const std::vector<std::string>& names, std::string_view needle) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return name.find(needle) != std::string::npos; });
}

// Returns the names as authored; lower case serves only for the comparison. Nodes with equal names
// each keep their entry, and sorting makes the result independent of the walk order.
std::vector<std::string> semanticGroupsOf(const std::vector<const DesignNode*>& icon) {
    std::vector<std::string> groups;
    for (const DesignNode* node : icon) {
        if (isOneOf(node->type, {NodeType::frame, NodeType::row, NodeType::column, NodeType::group}) &&
            containsAny(lowercased(node->name), semanticLayerKeywords)) {
            groups.push_back(node->name);
        }
    }
    std::stable_sort(groups.begin(), groups.end());
    return groups;
}

// Adds up the direct children of all groups whose name marks them as the core mark. Two such
// groups with 4 and 3 shapes give 7, which is enough for the warning. Shapes nested one level
// deeper inside a plain group are not counted for the outer one.
std::int64_t coreMarkPrimitiveCount(const std::vector<const DesignNode*>& icon,
                                    const DesignDocument& document) {
    std::int64_t count = 0;
    for (const DesignNode* node : icon) {
        if (!isOneOf(node->type, {NodeType::frame, NodeType::group}) ||
            !containsAny(lowercased(node->name), coreMarkNames)) {
            continue;
        }
        for (const NodeID& childId : node->children) {
            const DesignNode* child = document.find(childId);
            // A child id may have no node in the document, so the pointer is tested before its
            // type is read.
            if (child && isOneOf(child->type, {NodeType::text, NodeType::rect, NodeType::ellipse})) {
                ++count;
            }
        }
    }
    return count;
}

// Authored sizes, not resolved frames: the mark needs a shape wider than 200 whose longer fixed side reaches
// 380 (a height that is not fixed counts as 0).
bool coreMarkTooSmall(const std::vector<const DesignNode*>& icon) {
    for (const DesignNode* node : icon) {
        if (!isOneOf(node->type, {NodeType::rect, NodeType::ellipse})) {
            continue;
        }
        const std::optional<double> width = node->authored.layout.fixedWidth();
        if (!width || !(*width > largeShapeMinimumWidth)) {
            continue;
        }
        const double height = node->authored.layout.fixedHeight().value_or(0);
        // One shape that is big enough settles the question. A 250 by 400 shape does, as 400 is
        // not below 380; a 300 by 300 shape does not, and the search goes on. An icon without any
        // wide rect or ellipse ends in true.
        if (!(std::max(*width, height) < coreMarkMinimumSide)) {
            return false;
        }
    }
    return true;
}

// Text without an authored font size does not count, whatever size it may be drawn at.
bool hasLargeText(const std::vector<const DesignNode*>& icon) {
    return std::any_of(icon.begin(), icon.end(), [](const DesignNode* node) {
        const std::optional<double>& fontSize = node->authored.style.fontSize;
        return node->type == NodeType::text && fontSize && *fontSize > largeTextMinimumFontSize;
    });
}

// Counts the children of the page's first child, which is taken as the root frame: a page holding
// one frame with 12 layers gives 12, not 1. When the page has no children or the first one cannot
// be found, the page's own count is used.
std::int64_t directChildCount(const DesignNode* page, const DesignDocument& document) {
    if (page == nullptr) {
        return 0;
    }
    if (!page->children.empty()) {
        if (const DesignNode* rootFrame = document.find(page->children.front())) {
            return static_cast<std::int64_t>(rootFrame->children.size());
        }
    }
    return static_cast<std::int64_t>(page->children.size());
}

// The icon page that `brand preview` and `brand critique` review, with what exporting it needs.
struct BrandIconPage {
    std::filesystem::path documentURL; // absolute, standardized
    CheckedProject checked;            // the project and its layout at the inferred viewport
    NodeID pageId;
    std::filesystem::path workspaceRoot; // where image assets are looked up
};

// Reads the project file through the validation pipeline (failures pass through, exit code 1) and resolves
// the page text to a page node as `zentik export` does (failures with exit code 2).
BrandIconPage loadBrandIconPage(const std::string& document, const std::string& page,
                                const CLIContext& context) {
    std::filesystem::path documentURL = context.resolvedPath(document);
    // The project has to be read and checked first, since resolving the page text needs its
    // document.
    CheckedProject checked = checkProjectBytes(readProjectFileBytes(documentURL));
    NodeID pageId = resolveExportNode(page, checked.project.document, std::set<NodeType>{NodeType::page});
    // This reads documentURL, so it must stay ahead of the return, which moves the path away.
    std::filesystem::path workspaceRoot = GitWorkspace::resolveWorkspace(documentURL);
    return {std::move(documentURL), std::move(checked), std::move(pageId), std::move(workspaceRoot)};
}

// The page at scale 1 over the document's own background, images not embedded; a PNG `width` wide when given.
ZentikExportResult exportBrandIconPage(const BrandIconPage& icon, ZentikExportFormat format,
                                       std::optional<double> width = std::nullopt) {
    ZentikExportOptions options;
    options.format = format;
    options.background = ZentikExportBackground::document();
    options.scale = 1;
    // Without a value no width is requested; the SVG export relies on that, while each PNG passes
    // its own.
    options.width = width;
    options.embedImages = false;
    return ZentikExporter{}.exportDocument(icon.checked.project.document, icon.checked.layout,
                                           ZentikExportScope::page(icon.pageId), options, icon.workspaceRoot);
}

// `brand create`: the payload it prints and the brief it reads.

// What `brand create --json` prints: absolute, standardized paths as the workspace service returns them.
struct BrandCreatePayload {
    std::string workspace;
    std::string primaryDocument;
    std::vector<std::string> documents; // brief, logo exploration, app icon, guidelines
    std::string commit;                 // short hash

    friend bool operator==(const BrandCreatePayload&, const BrandCreatePayload&) = default;
};

Json toJSON(const BrandCreatePayload& payload) {
    return Json{{"workspace", payload.workspace},
                {"primaryDocument", payload.primaryDocument},
                {"documents", payload.documents},
                {"commit", payload.commit}};
}

constexpr const char* createCommitMessagePrefix = "zentik: create brand project ";
constexpr const char* createMissingOptionsText =
    "Brand create requires --name <brand> and --dir <parent-folder>.";
// A brief is a few paragraphs; anything near this size is not one.
constexpr std::size_t maximumBriefBytes = std::size_t{4} * 1024 * 1024;

// Without --brief the result is a default-constructed brief. With it, the path is resolved like
// the other path options, and reading is bounded by the size limit of 4 * 1024 * 1024 = 4194304
// bytes.
ZentikBrandBriefInput readBrief(const CLIOptions& options, const CLIContext& context) {
    const std::optional<std::string> brief = options.value("brief");
    if (!brief) {
        return {};
    }
    return decodeBrandBrief(readFileText(context.resolvedPath(*brief), maximumBriefBytes));
}

std::string createdText(const BrandCreatePayload& payload) {
    std::string text = "Created Zentik brand project at " + shownText(payload.workspace) +
                       "\nPrimary document: " + shownText(payload.primaryDocument);
    for (const std::string& document : payload.documents) {
        text += "\nDocument: " + shownText(document);
    }
    return text + "\nCommit: " + payload.commit;
}

// `brand preview`: the files it writes.

constexpr std::array<int, 7> previewWidths{1024, 512, 256, 128, 64, 32, 16};

// Collects what the two writers did. Both append to the same object, and its lists later become
// the report's exports and its first warnings.
struct PreviewFiles {
    std::vector<std::string> written;
    std::vector<std::string> warnings; // the SVG export's
};

constexpr const char* previewSVGName = "icon.svg";
constexpr const char* previewReportName = "report.json";

// The width alone names the file, so 16 gives "16.png" and the widths must differ from each other.
fs::path previewPNGFile(const fs::path& folder, int width) {
    return folder / (std::to_string(width) + ".png");
}

// The PNGs and the report pass the output check before the first file is written, so a link, FIFO or device
// among them stops the run with nothing written. The SVG is checked when it is written: its failure, a
// refusal included, only becomes a warning.
void checkPreviewFiles(const fs::path& folder, const fs::path& documentURL) {
    // The output folder itself is tested before the places inside it.
    refuseOutputLink(folder);
    for (const int width : previewWidths) {
        // The returned path is dropped on purpose; here the call matters only for the failure it
        // may throw.
        writableOutputPlace(previewPNGFile(folder, width), documentURL, OutputUse::image);
    }
    writableOutputPlace(folder / previewReportName, documentURL, OutputUse::image);
}

// Stops at the first PNG that fails; the files already written stay.
void writePNGs(const BrandIconPage& icon, const fs::path& folder, PreviewFiles& files) {
    for (const int width : previewWidths) {
        const ZentikExportResult result = exportBrandIconPage(icon, ZentikExportFormat::png, width);
        // The check before the run kept no paths, so the place is determined again right before
        // each write.
        const fs::path file =
            writableOutputPlace(previewPNGFile(folder, width), icon.documentURL, OutputUse::image);
        writeFileAtomically(file, result.data);
        // Recorded only after the write has succeeded, so the report never names a PNG that
        // failed.
        files.written.push_back(file.native());
    }
}

// Catches failures of the export, the place check and the write alike, so the run goes on to the
// report. Call it after writePNGs, because the SVG is then listed last and its warnings replace
// whatever the object held.
void writeSVG(const BrandIconPage& icon, const fs::path& folder, PreviewFiles& files) {
    try {
        ZentikExportResult result = exportBrandIconPage(icon, ZentikExportFormat::svg);
        const fs::path file =
            writableOutputPlace(folder / previewSVGName, icon.documentURL, OutputUse::image);
        writeFileAtomically(file, result.data);
        files.written.push_back(file.native());
        // Moved only after the file is written. If the write throws, the handler leaves the
        // failure as the single warning.
        files.warnings = std::move(result.warnings);
    } catch (const std::exception& failure) {
        files.warnings = {"SVG preview export failed: " + describe(failure)};
    }
}

// Lists the exported files and adds the warnings heading only when there is something below it.
std::string previewText(const fs::path& folder, const BrandPreviewReport& report) {
    std::string text = "Brand preview exported to " + shownPath(folder);
    for (const std::string& file : report.exports) {
        text += "\n  " + shownText(file);
    }
    if (!report.warnings.empty()) {
        text += "\nWarnings:";
        for (const std::string& warning : report.warnings) {
            text += "\n  " + shownText(warning);
        }
    }
    return text;
}

// `brand critique`: the findings it prints and the patch it writes.

constexpr std::size_t maximumComments = 5;
constexpr double probeWidth = 512;
constexpr const char* commentAuthor = "Zentik Brand Critique";
constexpr std::string_view patchFolder = workspace_layout::patchesFolder;
constexpr const char* patchFileName = "critique-comments.patch.json";

// The line character takes several bytes in UTF-8, so it is appended as a string 60 times; the
// string constructor that repeats a single char could not build this.
std::string rule() {
    std::string line;
    for (int count = 0; count < 60; ++count) {
        line += "─";
    }
    return line;
}

// Prints every warning, numbered from 1, under a header and a rule. These numbers follow the
// report's order, so findings 1 to 5 are the ones that also become comments.
std::string findings(const fs::path& documentURL, const NodeID& pageId, const BrandPreviewReport& report) {
    std::string text = "Brand Critique for " + shownPath(documentURL.filename()) +
                       " — page: " + shownText(pageId.rawValue()) + "\n" + rule();
    if (report.warnings.empty()) {
        return text + "\nNo major issues detected. The mark looks structurally solid.";
    }
    for (std::size_t index = 0; index < report.warnings.size(); ++index) {
        text += "\n" + std::to_string(index + 1) + ". " + shownText(report.warnings[index]);
    }
    return text;
}

// The comments get their ids when the patch is applied.
AIPatch critiquePatch(const BrandPreviewReport& report, const NodeID& pageId) {
    AIPatch patch;
    patch.summary =
        "Zentik Brand Critique — " + std::to_string(report.warnings.size()) + " quality issues found";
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

// The suggested command names the document by file name and the patch by relative path, so it fits
// a shell standing in the document's folder.
std::string patchReport(std::size_t commentCount, const fs::path& patchURL, const fs::path& documentURL) {
    return "\nGenerated critique patch with " + std::to_string(commentCount) + " comments:\n  " +
           shownPath(patchURL) + "\n  You (or the agent) can now run:\n" +
           "    ./.zentik/tools/zentik patch apply --document " + shownPath(documentURL.filename()) +
           " --patch " + std::string(patchFolder) + "/" + patchFileName +
           " --message \"zentik: apply brand critique comments\"";
}

} // namespace

Json toJSON(const BrandPreviewReport& report) {
    return Json{{"document", report.document},
                {"page", toJSON(report.page)},
                {"exports", report.exports},
                {"containsText", report.containsText},
                {"rootDirectChildCount", report.rootDirectChildCount},
                {"semanticGroups", report.semanticGroups},
                {"hasDarkVariant", report.hasDarkVariant},
                {"hasMonoVariant", report.hasMonoVariant},
                {"hasSmallSizeTests", report.hasSmallSizeTests},
                {"warnings", report.warnings}};
}

// Walks the tree with an explicit stack, so deep nesting does not use up the call stack. The
// result starts with the start node, puts each parent before its children, and is empty when the
// start node does not exist.
std::vector<NodeID> collectSubtreeIds(const NodeID& start, const DesignDocument& document) {
    std::vector<NodeID> ids;
    std::set<NodeID> seen;
    // Children are pushed in reverse so that the first child is walked first.
    std::vector<NodeID> pending{start};
    while (!pending.empty()) {
        // The id is taken out as a value before pop_back, because the insert below may reallocate
        // the vector and end any reference into it.
        const NodeID id = std::move(pending.back());
        pending.pop_back();
        const DesignNode* node = document.find(id);
        // Unknown ids are dropped, which lets nodesOf promise real nodes. An id seen before is
        // skipped, so a cycle ends and a node reached twice is listed once.
        if (node == nullptr || !seen.insert(id).second) {
            continue;
        }
        ids.push_back(id);
        // For a root with children A and B, where A holds C, the stack becomes B, A; A is popped
        // and pushes C, and the order is root, A, C, B.
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return ids;
}

// Builds the facts first and then the warnings from them. Text, groups and the core mark are
// judged on the page's subtree, but dark, mono and small-size variants on the names of the whole
// document. The order of the warnings matters: those of the export come first, and critique turns
// only the leading ones into comments, so moving a check changes which findings reach the patch.
BrandPreviewReport brandPreviewReport(const std::filesystem::path& documentURL,
                                      const DesignDocument& document, const NodeID& pageId,
                                      std::vector<std::string> exportedFiles,
                                      std::vector<std::string> exportWarnings) {
    const DesignNode* page = document.find(pageId);
    const std::vector<const DesignNode*> icon = nodesOf(collectSubtreeIds(pageId, document), document);
    const std::vector<std::string> names = lowercasedNames(document);

    BrandPreviewReport report;
    report.document = documentURL.native();
    // If the page node is not found, its id stands in for the name. The subtree is then empty too,
    // so the checks still run without touching a null node.
    report.page = PagePayload{pageId.rawValue(), page ? page->name : pageId.rawValue()};
    report.exports = std::move(exportedFiles);
    report.containsText = std::any_of(icon.begin(), icon.end(),
                                      [](const DesignNode* node) { return node->type == NodeType::text; });
    report.rootDirectChildCount = directChildCount(page, document);
    report.semanticGroups = semanticGroupsOf(icon);
    report.hasDarkVariant = someNameContains(names, "dark");
    report.hasMonoVariant = someNameContains(names, "mono");
    report.hasSmallSizeTests = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return containsAny(name, smallSizeMarkers);
    });

    // The reference is bound to the report's own list after the export warnings are moved in, so
    // every warning added below lands in the report.
    std::vector<std::string>& warnings = report.warnings = std::move(exportWarnings);
    if (report.containsText) {
        warnings.emplace_back(
            "Icon contains text or a monogram; confirm it remains legible and intentional at "
            "16/32 px. Consider removing unless brief explicitly requires a monogram.");
    }
    // The count is signed, so the limit is cast to match and the comparison stays free of mixed
    // signs.
    if (report.rootDirectChildCount > static_cast<std::int64_t>(maximumRootChildren)) {
        warnings.push_back("Root frame has " + std::to_string(report.rootDirectChildCount) +
                           " direct children; group primitives into semantic layers before final handoff.");
    }
    if (const std::int64_t primitives = coreMarkPrimitiveCount(icon, document);
        primitives >= minimumFlaggedPrimitives) {
        warnings.push_back("Core Mark group has " + std::to_string(primitives) +
                           " direct shape primitives. Simplify to 5 or fewer for a strong, recognizable "
                           "silhouette at small sizes.");
    }
    if (coreMarkTooSmall(icon)) {
        warnings.emplace_back(
            "Core mark occupies too little of the icon frame (< ~40%). Strengthen presence and "
            "improve optical centering before testing small sizes.");
    }
    if (hasLargeText(icon)) {
        warnings.emplace_back("Large text (font > 90) detected in icon page. This will collapse or become "
                              "unreadable at 32 px and below — remove or drastically reduce size.");
    }
    // Tests the list already collected for the report, so the warning and the printed groups
    // cannot disagree.
    if (report.semanticGroups.empty()) {
        warnings.emplace_back(
            "No semantic groups detected; add layers like Background, Core Mark, Color System "
            "and Small Size Tests.");
    }
    if (!report.hasDarkVariant) {
        warnings.emplace_back("No dark variant detected.");
    }
    if (!report.hasMonoVariant) {
        warnings.emplace_back("No mono variant detected.");
    }
    if (!report.hasSmallSizeTests) {
        warnings.emplace_back("No small-size test strip detected.");
    }
    return report;
}

// Everything that can fail on the user's input or on a missing git comes before the folder is
// created. The payload is printed last, after the commit exists, so a failed run prints no result.
void brandCreate(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& name = options.requiredValue("name", createMissingOptionsText);
    const std::string& dir = options.requiredValue("dir", createMissingOptionsText);
    // Read ahead of the creation, so a brief that cannot be read or decoded stops the command
    // while there is no folder yet.
    const ZentikBrandBriefInput brief = readBrief(options, context);
    // Without git the new folder could not become a checkpoint, and a retry would find it taken.
    GitWorkspace::ensureGitAvailable();

    // --dir names the parent folder. The new workspace's own root comes back in the result, and
    // the later steps use that one.
    const CreatedZentikBrandWorkspace created =
        ZentikWorkspaceService().createBrandProject(name, context.resolvedPath(dir), brief);
    const fs::path& folder = created.workspace.rootURL;
    // Documents and commit start empty: the first is filled from the created files, the second
    // only when the checkpoint returns its hash.
    BrandCreatePayload payload{folder.native(), created.primaryDocumentURL.native(), {}, {}};
    for (const fs::path& document : created.documentURLs) {
        payload.documents.push_back(document.native());
    }
    payload.commit = checkpointNewWorkspace(folder, createCommitMessagePrefix + name);

    context.print(options.flag(CLIFlag::json) ? encodeJSON(toJSON(payload)) : createdText(payload));
}

// Runs in a fixed order: load the page, check the output places, create the folder, write the
// PNGs, then the SVG, then the report. A PNG failure ends the command before any report is
// written, while an SVG failure shows up as a warning in it.
void brandPreview(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& document =
        options.requiredValue("document", "Brand preview requires --document <file.zentik>.");
    const std::string& page = options.requiredValue("page", "Brand preview requires --page <id-or-name>.");
    const std::string& out = options.requiredValue("out", "Brand preview requires --out <folder>.");

    const BrandIconPage icon = loadBrandIconPage(document, page, context);
    const fs::path folder = context.resolvedPath(out);
    // Checked before the folder is created, so a refusal does not leave an empty folder behind.
    checkPreviewFiles(folder, icon.documentURL);
    // Creates missing parents as well, and a folder that already exists is no error, so a preview
    // can be run again into the same place.
    fs::create_directories(folder);

    PreviewFiles files;
    writePNGs(icon, folder, files);
    writeSVG(icon, folder, files);
    // Must follow both writers, as it takes their lists. The report file is written afterwards and
    // so does not appear among its own exports.
    const BrandPreviewReport report = brandPreviewReport(icon.documentURL, icon.checked.project.document,
                                                         icon.pageId, files.written, files.warnings);
    // Encoded once, so the report file and the --json output come from the same string.
    const std::string json = encodeJSON(toJSON(report));
    writeFileAtomically(writableOutputPlace(folder / previewReportName, icon.documentURL, OutputUse::image),
                        json);

    context.print(options.flag(CLIFlag::json) ? json : previewText(folder, report));
}

// Prints the findings first and writes the patch afterwards, so the findings are already shown if
// that write fails. The project file itself is only read; the patch is the one file written, and
// only when there are warnings.
void brandCritique(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& document =
        options.requiredValue("document", "Brand critique requires --document <file.zentik>.");
    const std::string& page = options.requiredValue("page", "Brand critique requires --page <id-or-name>.");

    const BrandIconPage icon = loadBrandIconPage(document, page, context);
    // Only the probe's warnings matter; its image is never written.
    const ZentikExportResult probe = exportBrandIconPage(icon, ZentikExportFormat::png, probeWidth);
    // The export list stays empty because critique leaves no image on disk.
    const BrandPreviewReport report =
        brandPreviewReport(icon.documentURL, icon.checked.project.document, icon.pageId, {}, probe.warnings);
    context.print(findings(icon.documentURL, icon.pageId, report));

    const AIPatch patch = critiquePatch(report, icon.pageId);
    // Without warnings there is nothing to comment on, so no file is written and no command is
    // suggested.
    if (!patch.operations.empty()) {
        const std::string bytes = writeAIPatch(patch);
        // A link among the patch file's folders would carry the write outside the workspace.
        const fs::path root = icon.documentURL.parent_path();
        const fs::path relativePatchPath = fs::path(patchFolder) / patchFileName;
        // Root and relative path are passed apart, so the write can be held inside the document's
        // folder; the joined path below serves only for the message.
        workspace_files::writeFileInside(root, relativePatchPath, bytes);
        const fs::path patchURL = root / relativePatchPath;
        context.print(patchReport(patch.operations.size(), patchURL, icon.documentURL));
        if (options.flag(CLIFlag::apply)) {
            // Applying stays with `zentik patch apply`, which validates and checkpoints the change.
            context.print(
                "\n--apply requested. Applying critique comments now...\n  (Comments are ready in the "
                "patch file above. Run the patch apply command to persist them with Git checkpoint.)");
        }
    }
    // Here the JSON is added after the text, whereas preview prints one or the other. A program
    // reading this output has to expect the findings ahead of it.
    if (options.flag(CLIFlag::json)) {
        context.print(encodeJSON(toJSON(report)));
    }
}

} // namespace zentik::cli
