/*
 * Carries out the export command from its arguments to the written file and the printed report.
 * exportCommand checks the required options, loads and checks the project, then settles the scope
 * and the exporter options before it renders. The output place is worked out after rendering,
 * because a folder target takes its file name from the scope. Each step reports failure by
 * throwing, and the write comes last, so an earlier failure leaves no new output file.
 */
#include "ZentikCLI/ExportCommand.hpp"

#include "DesignExporting/ExportTargets.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Files.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/UserPerceivedCharacters.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/OutputFiles.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

// An existing folder receives the file under the node's name; any other path is the file itself, which must
// be one an export may replace.
fs::path outputLocation(const std::string& typedOut, const fs::path& out, const fs::path& documentURL,
                        const ZentikExportScope& scope, const DesignDocument& document,
                        ZentikExportFormat format) {
    refuseOutputLink(out);
    // A path that does not exist is not a directory, so it goes on to the file case below; a
    // folder has to exist already to be treated as one.
    if (fs::is_directory(out)) {
        return writableOutputPlace(out /
                                       (exportBaseName(scope, document) + "." + std::string(toText(format))),
                                   documentURL, OutputUse::image);
    }
    requireFileName(typedOut, out);
    return writableOutputPlace(out, documentURL, OutputUse::image);
}

// Whole pixels for PNG already; an SVG's area in points is rounded the same way, halves away from zero.
// Sizes beyond the 64-bit integers keep their shortest text ("1e+300").
std::string sizeText(double length) {
    // The rounding serves the report only and leaves the written file alone: a width of 99.5 is
    // shown as "100", one of 20.4 as "20".
    return wholeOrShortestText(std::round(length));
}

ZentikExportBackground background(const std::optional<std::string>& text) {
    if (!text) {
        return ZentikExportBackground::document();
    }
    // The lower-cased copy serves the two comparisons; the colour below is built from the typed
    // text, so its letter case survives.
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

// The set is ordered by enum value, not by name, so the names are collected and sorted separately
// to give the message a stable alphabetical order.
std::string allowedTypeList(const std::set<NodeType>& allowedTypes) {
    std::vector<std::string_view> names;
    for (const NodeType type : allowedTypes) {
        names.push_back(toText(type));
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string_view name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// Each page once: a document may list one page many times.
std::string availablePages(const DesignDocument& document) {
    std::string list;
    for (const auto& [id, page] : distinctPages(document)) {
        list += (list.empty() ? "" : ", ") + id.rawValue() + " \"" + page->name + "\"";
    }
    return list;
}

constexpr const char* fallbackBaseName = "export";

// One overload for each kind of scope, as std::visit requires: a kind without a matching overload
// would not compile. An empty result means the scope names no node at all.
struct ScopeId {
    std::optional<NodeID> operator()(const ZentikExportScope::Page& page) const { return page.id; }
    std::optional<NodeID> operator()(const ZentikExportScope::Node& node) const { return node.id; }
    std::optional<NodeID> operator()(const ZentikExportScope::Nodes& nodes) const {
        return nodes.ids.empty() ? std::nullopt : std::optional<NodeID>(nodes.ids.front());
    }
};

// Tests one whole scalar, not a byte, so an accented letter is judged as a letter instead of being
// split into its UTF-8 bytes.
bool isKept(char32_t scalar) {
    return scalar == U'-' || scalar == U'_' || isLetterMarkOrNumber(scalar);
}

} // namespace

std::optional<ZentikExportFormat> exportFormat(const std::string& text) {
    return fromText<ZentikExportFormat>(lowercased(text));
}

ZentikExportOptions exportOptions(ZentikExportFormat format, const CLIOptions& options) {
    ZentikExportOptions exportOptions;
    exportOptions.format = format;
    // Each option is read in its own statement, which fixes which bad value is reported when
    // several are wrong.
    exportOptions.background = background(options.value("background"));
    // Ranges, finiteness included, are the exporter's to judge.
    exportOptions.scale = options.number("scale", 1.0).value_or(1.0);
    exportOptions.width = options.number("width", std::nullopt);
    exportOptions.height = options.number("height", std::nullopt);
    exportOptions.embedImages = options.flag(CLIFlag::embedImages);
    return exportOptions;
}

NodeID resolveExportNode(const std::string& text, const DesignDocument& document,
                         const std::optional<std::set<NodeType>>& allowedTypes) {
    NodeID id;
    try {
        // The exporter's own lookup, so the command and the exporter always agree on the node.
        id = resolvedExportTarget(document, NodeID(text));
    } catch (const ZentikExportError&) {
        // The exporter's error is replaced by one that quotes the text the user typed.
        throw CLIError::noExportTarget(text);
    }
    // The find result is used without a null check because resolvedExportTarget has just found
    // this id in the same document; without allowed types, a node of any type passes.
    if (allowedTypes && !allowedTypes->contains(document.find(id)->type)) {
        throw CLIError::exportTargetOfWrongType(text, allowedTypeList(*allowedTypes));
    }
    return id;
}

ZentikExportScope exportScope(const CLIOptions& options, const DesignDocument& document) {
    if (const std::optional<std::string> page = options.value("page")) {
        // The type set matters here because the lookup also accepts names: a text that leads to
        // some other kind of node is refused instead of exported as a page.
        return ZentikExportScope::page(resolveExportNode(*page, document, std::set{NodeType::page}));
    }
    if (const std::optional<std::string> node = options.value("node")) {
        return ZentikExportScope::node(resolveExportNode(*node, document, std::nullopt));
    }
    if (document.pages.size() == 1) {
        return ZentikExportScope::page(document.pages.front());
    }
    throw CLIError::exportTargetNeeded(availablePages(document));
}

std::string exportBaseName(const ZentikExportScope& scope, const DesignDocument& document) {
    const std::optional<NodeID> id = std::visit(ScopeId{}, scope.value);
    if (!id) {
        return fallbackBaseName;
    }
    const DesignNode* node = document.find(*id);
    // An id without a node still gives a usable name, made from the id text by the same filter.
    // Lower-casing comes before the filter, so the test below sees the scalars that will be
    // written.
    const std::string lowered = lowercased(node ? node->name : id->rawValue());
    std::string name;
    for (const UnicodeScalar& scalar : unicodeScalars(lowered)) {
        if (isKept(scalar.value)) {
            name += scalar.bytes;
        } else {
            // Runs are not merged: "A / B" has three replaced scalars in a row and becomes
            // "a---b".
            name += '-';
        }
    }
    return name.find_first_not_of('-') == std::string::npos ? fallbackBaseName : name;
}

// The options are checked in the order document, format, out, and all three before the project is
// read, so an incomplete command line fails without touching the project file.
void exportCommand(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::string& document = options.requiredValue("document", exportUsageText);
    const std::optional<std::string> formatText = options.value("format");
    const std::optional<ZentikExportFormat> format = formatText ? exportFormat(*formatText) : std::nullopt;
    // An absent --format and an unknown one such as "gif" both arrive here as no value and share
    // this message.
    if (!format) {
        throw CLIError::missingOption("Export requires --format png|svg.");
    }
    const std::string& out = options.requiredValue("out", "Export requires --out <path>.");

    const fs::path documentURL = context.resolvedPath(document);
    // The pipeline's layout is the one at the inferred viewport, which the export uses.
    CheckedProject checked = checkProjectBytes(readProjectFileBytes(documentURL));
    // A reference into checked, which therefore has to stay alive, with its project in place,
    // until the output location has been worked out.
    const DesignDocument& design = checked.project.document;
    const ZentikExportScope scope = exportScope(options, design);
    const ZentikExportOptions settings = exportOptions(*format, options);
    // Git is asked for the workspace only when a local image must be read.
    const ExportWorkspace workspace = ExportWorkspace::foundWhenNeeded(
        [&documentURL] { return std::optional(GitWorkspace::resolveWorkspace(documentURL)); });

    // Only the commands are moved out of checked; the document and the layout are passed from it
    // as they are. After this call checked.commands must not be read again.
    const ZentikExportResult result = ZentikExporter{}.exportDocument(
        design, checked.layout, std::move(checked.commands), scope, settings, workspace);
    // Finite options can still overflow into a size no file can carry.
    if (!std::isfinite(result.size.width) || !std::isfinite(result.size.height)) {
        throw CLIError::exportSizeNotFinite();
    }

    const fs::path outputURL =
        outputLocation(out, context.resolvedPath(out), documentURL, scope, design, *format);
    // Runs after outputLocation has accepted the path, so a refused target leaves no new folders
    // behind. Folders that already exist are no error.
    fs::create_directories(outputURL.parent_path());
    writeFileAtomically(outputURL, result.data);

    // Built as one text and printed once, after the write has succeeded: a first line such as
    // "Exported png 100x50 to" and the path, then one indented line for each warning.
    std::string report = "Exported " + std::string(toText(*format)) + " " + sizeText(result.size.width) +
                         "x" + sizeText(result.size.height) + " to " + shownPath(outputURL);
    for (const std::string& warning : result.warnings) {
        report += "\n  warning: " + shownText(warning);
    }
    context.print(report);
}

} // namespace zentik::cli
