/*
 * Turns what a person enters for an export into typed options, a target and the texts shown around
 * it. The draft keeps scale and size as typed text, and exportOptions parses them only when the
 * options are needed. The free functions settle what is exported, falling back from the selection
 * to a page, and word the labels, file name parts and success message.
 */
#include "DesignUI/Shell/EditorExportDraft.hpp"

#include "DesignFoundation/ColorValue.hpp"
#include "DuzaziDurOred/Workspace/ProjectSlug.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Uuid.hpp"

#include <utility>

namespace zentik {

namespace {

// The floor keeps zero and negative scales out of the options: 0 and -3 both become 0.01, while 2
// stays 2.
constexpr double minimumExportScale = 0.01;

ZentikExportBackground exportBackground(EditorExportDraft::BackgroundChoice choice) {
    switch (choice) {
    case EditorExportDraft::BackgroundChoice::transparent:
        return ZentikExportBackground::transparent();
    case EditorExportDraft::BackgroundChoice::white:
        return ZentikExportBackground::color(ColorValue::white);
    case EditorExportDraft::BackgroundChoice::black:
        return ZentikExportBackground::color(ColorValue::black);
    // Leaves the switch for the shared return below, so the function also returns a value for a
    // choice outside the enumerators.
    case EditorExportDraft::BackgroundChoice::document:
        break;
    }
    return ZentikExportBackground::document();
}

// A comparison, so that NaN is kept.
double flooredScale(double scale) {
    return scale < minimumExportScale ? minimumExportScale : scale;
}

} // namespace

// Each draft gets its own random id; fields other than id and format keep their defaults.
EditorExportDraft EditorExportDraft::fresh(ZentikExportFormat format) {
    EditorExportDraft draft;
    draft.id = randomUUIDText();
    draft.format = format;
    return draft;
}

ZentikExportOptions EditorExportDraft::exportOptions() const {
    ZentikExportOptions options;
    options.format = format;
    options.background = exportBackground(backgroundChoice);
    // Text that does not parse counts as scale 1. The floor is applied afterwards, so a typed 0
    // becomes 0.01 and not 1.
    options.scale = flooredScale(parseDouble(scaleText).value_or(1));
    // Width and height have no such fallback or floor: text that does not parse leaves them unset.
    options.width = parseDouble(widthText);
    options.height = parseDouble(heightText);
    options.embedImages = embedImages;
    return options;
}

// Trims hyphens at both ends and keeps the inner ones. For a separated text of "-a-b-", first is 1
// and last is 3, so three characters from position 1 give "a-b".
std::string exportSlug(std::string_view text) {
    const std::string separated = slugSeparatedText(text);
    const std::size_t first = separated.find_first_not_of('-');
    // Empty text, or text of nothing but hyphens, still needs a usable name.
    if (first == std::string::npos) {
        return "export";
    }
    const std::size_t last = separated.find_last_not_of('-');
    return separated.substr(first, last - first + 1);
}

// 0 gives "Selection", 1 gives "1 selected layer" and 3 gives "3 selected layers".
std::string exportSelectionLabel(std::size_t selectionCount) {
    if (selectionCount < 1) {
        return "Selection";
    }
    return std::to_string(selectionCount) + " selected layer" + (selectionCount == 1 ? "" : "s");
}

// The active page wins and is returned without a check that the document contains it; otherwise
// the first page is taken.
std::optional<NodeID> exportPageId(const DesignDocument& document,
                                   const std::optional<NodeID>& activePageId) {
    if (activePageId) {
        return activePageId;
    }
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

// The selection scope with nothing selected falls through to the page. The result is empty only
// when there is neither an active page nor any page in the document.
std::optional<EditorExportTarget> exportTarget(EditorExportDraft::ScopeChoice scopeChoice,
                                               const DesignDocument& document,
                                               const std::vector<NodeID>& selectedNodeIds,
                                               const std::optional<NodeID>& activePageId) {
    if (scopeChoice == EditorExportDraft::ScopeChoice::selection && selectedNodeIds.size() == 1) {
        const NodeID& id = selectedNodeIds.front();
        const DesignNode* node = document.find(id);
        // A node the document does not find is still exported by id, with the id's text as its
        // name.
        return EditorExportTarget{ZentikExportScope::node(id), node ? node->name : id.rawValue()};
    }
    if (scopeChoice == EditorExportDraft::ScopeChoice::selection && selectedNodeIds.size() > 1) {
        return EditorExportTarget{ZentikExportScope::nodes(selectedNodeIds), "selection"};
    }
    const std::optional<NodeID> pageId = exportPageId(document, activePageId);
    if (!pageId) {
        return std::nullopt;
    }
    const DesignNode* page = document.find(*pageId);
    return EditorExportTarget{ZentikExportScope::page(*pageId), page ? page->name : pageId->rawValue()};
}

std::string exportExtension(ZentikExportFormat format) {
    return format == ZentikExportFormat::svg ? "svg" : "png";
}

// Two warnings for "a.png" give "Exported a.png (2 warnings)."; with none, the bracketed part is
// left out.
std::string exportSuccessText(std::string_view fileName, std::size_t warningCount) {
    std::string text = "Exported " + std::string(fileName);
    if (warningCount > 0) {
        text += " (" + std::to_string(warningCount) + " warning" + (warningCount == 1 ? "" : "s") + ")";
    }
    return text + ".";
}

} // namespace zentik
