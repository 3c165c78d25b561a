#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// What the export sheet edits: one presentation of the sheet, identified by `id`. The numbers stay text as
// typed; exportOptions reads them.
struct EditorExportDraft {
    enum class ScopeChoice { page, selection };
    enum class BackgroundChoice { document, transparent, white, black };

    std::string id;
    ZentikExportFormat format = ZentikExportFormat::png;
    ScopeChoice scopeChoice = ScopeChoice::page;
    std::string scaleText = "1";
    std::string widthText;
    std::string heightText;
    BackgroundChoice backgroundChoice = BackgroundChoice::document;
    bool embedImages = false;

    // The draft every presentation starts from, with a new random id.
    static EditorExportDraft fresh(ZentikExportFormat format);

    // A scale that is not a number gives 1, then anything below 0.01 gives 0.01 (NaN is not below it and
    // passes to the exporter, which refuses it). A width or height that is not a number gives none.
    ZentikExportOptions exportOptions() const;

    friend bool operator==(const EditorExportDraft&, const EditorExportDraft&) = default;
};

// The outcome of the last export, shown by the window's result banner.
struct EditorExportMessage {
    std::string text;
    bool isError = false;
    // The written file; on success only.
    std::optional<std::filesystem::path> exportedURL;

    friend bool operator==(const EditorExportMessage&, const EditorExportMessage&) = default;
};

// What an export writes and the name its file is proposed under.
struct EditorExportTarget {
    ZentikExportScope scope;
    std::string baseName;

    friend bool operator==(const EditorExportTarget&, const EditorExportTarget&) = default;
};

// The export file-name stem: the slug letter rule without collapsing runs of "-", "-" trimmed from both
// ends, "export" when nothing is left.
std::string exportSlug(std::string_view text);

// "Selection" below 1, else "1 selected layer", "3 selected layers".
std::string exportSelectionLabel(std::size_t selectionCount);

// The page the export falls back on: the active page, else the document's first page.
std::optional<NodeID> exportPageId(const DesignDocument& document, const std::optional<NodeID>& activePageId);

// The selected nodes when the draft asks for the selection and there is one, else the page; none when there
// is no page at all.
std::optional<EditorExportTarget> exportTarget(EditorExportDraft::ScopeChoice scopeChoice,
                                               const DesignDocument& document,
                                               const std::vector<NodeID>& selectedNodeIds,
                                               const std::optional<NodeID>& activePageId);

// "png" or "svg".
std::string exportExtension(ZentikExportFormat format);

// "Exported x.svg." with " (1 warning)" or " (n warnings)" before the full stop.
std::string exportSuccessText(std::string_view fileName, std::size_t warningCount);

inline constexpr std::string_view nothingToExportText = "Nothing to export.";

} // namespace zentik
