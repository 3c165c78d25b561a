/*
 * Runs a design export from the options sheet to a written file. Presenting the sheet starts a
 * fresh draft; accepting it closes the sheet and hands the edited draft to the export, which picks
 * a target, asks for a path, renders the data and writes it. The outcome, success or failure, goes
 * into one stored message that the window state signal announces. The draft and the sheet pointer
 * are set and cleared together.
 */
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/ExportOptionsSheet.hpp"
#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"
#include "Platform/Error.hpp"
#include "Platform/Files.hpp"

#include <utility>

namespace zentik {

namespace {

// Builds every part from the bare extension, without a dot: "png" gives the title "Export PNG",
// the filter "PNG (*.png)" and a preset name ending in ".png".
FileChooserRequest exportSaveRequest(const std::string& baseName, const std::string& extension) {
    const QString suffix = QString::fromStdString(extension);
    return FileChooserRequest{
        .title = QStringLiteral("Export ") + suffix.toUpper(),
        .prompt = QStringLiteral("Export"),
        .presetName = QString::fromStdString(exportSlug(baseName)) + QLatin1Char('.') + suffix,
        .nameFilter = suffix.toUpper() + QStringLiteral(" (*.") + suffix + QLatin1Char(')'),
        .defaultSuffix = suffix,
    };
}

std::optional<std::filesystem::path> workspaceRootPath(const EditorSession& session) {
    if (!session.workspace()) {
        return std::nullopt;
    }
    return session.workspace()->rootURL;
}

// The open project is never a place to export to: the chosen file passes the command-line tool's --out
// check against it.
std::filesystem::path exportDestination(const EditorSession& session, const std::filesystem::path& chosen) {
    const std::optional<ZentikWorkspace>& workspace = session.workspace();
    // Without a workspace or an active document the check receives an empty path.
    const std::filesystem::path document =
        workspace && workspace->activeDocumentURL ? *workspace->activeDocumentURL : std::filesystem::path();
    return writableOutputFile(chosen, document, OutputUse::image);
}

} // namespace

ExportOptionsSheet* EditorRootView::exportSheet() const noexcept {
    return exportSheet_;
}

void EditorRootView::setExportMessage(std::optional<EditorExportMessage> message) {
    exportMessage_ = std::move(message);
    Q_EMIT windowStateChanged();
}

// Falls back to "Current Page" both when no page is resolved and when its id is not in the
// document.
QString EditorRootView::activePageName() const {
    const std::optional<NodeID> pageId = exportPageId(session_.document(), session_.activePageId());
    const DesignNode* page = pageId ? session_.document().find(*pageId) : nullptr;
    return page ? QString::fromStdString(page->name) : QStringLiteral("Current Page");
}

void EditorRootView::presentExportSheet(ZentikExportFormat format) {
    closeExportSheet();
    exportDraft_ = EditorExportDraft::fresh(format);
    auto* sheet = new ExportOptionsSheet(
        *exportDraft_, session_.selection().selectedNodeIds().size(), activePageName(),
        [this](EditorExportDraft draft) {
            // The draft arrives by value, so it outlives this close, which resets the stored one.
            closeExportSheet();
            exportCurrentDesign(draft);
        },
        [this] { closeExportSheet(); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own takes no palette from its parent: it follows the editor window's scheme here.
    applyEditorTheme(*sheet, theme());
    // The sheet is the connection's context, so the connection ends with it and the lambda cannot
    // reach a deleted sheet.
    connect(this, &EditorRootView::themeChanged, sheet,
            [sheet](const DesignEditorTheme& theme) { applyEditorTheme(*sheet, theme); });
    bridge_.watch({EditorSessionField::selection}, sheet,
                  [this, sheet] { sheet->setSelectionCount(session_.selection().selectedNodeIds().size()); });
    exportSheet_ = sheet;
    sheet->open();
    Q_EMIT windowStateChanged();
}

void EditorRootView::closeExportSheet() {
    if (!exportDraft_ && !exportSheet_) {
        return;
    }
    exportDraft_.reset();
    // Both members are cleared before the sheet closes, so a nested call returns at the test
    // above. Blocked signals keep the closing dialog from reporting a result as if the person had
    // answered it.
    ExportOptionsSheet* sheet = exportSheet_;
    exportSheet_ = nullptr;
    if (sheet) {
        sheet->blockSignals(true);
        sheet->close();
    }
    Q_EMIT windowStateChanged();
}

void EditorRootView::exportCurrentDesign(const EditorExportDraft& draft) {
    const std::optional<EditorExportTarget> target =
        exportTarget(draft.scopeChoice, session_.document(), session_.selection().selectedNodeIds(),
                     session_.activePageId());
    if (!target) {
        setExportMessage(EditorExportMessage{std::string(nothingToExportText), true, std::nullopt});
        return;
    }
    const std::string extension = exportExtension(draft.format);
    const std::optional<std::filesystem::path> path =
        services_.fileChooser->chooseSaveFile(exportSaveRequest(target->baseName, extension), this);
    // A cancelled chooser is no failure: the earlier message stays as it was.
    if (!path) {
        return;
    }
    try {
        const ZentikExportResult result =
            ZentikExporter().exportDocument(session_.document(), session_.resolvedLayout(), target->scope,
                                            draft.exportOptions(), workspaceRootPath(session_));
        // The data is complete in memory and the destination is checked before writing starts, so
        // an Error from either step leaves the chosen file untouched and ends as the message
        // below.
        writeFileAtomically(exportDestination(session_, *path), result.data);
        setExportMessage(EditorExportMessage{
            exportSuccessText(path->filename().string(), result.warnings.size()), false, *path});
    } catch (const Error& error) {
        setExportMessage(EditorExportMessage{error.what(), true, std::nullopt});
    }
}

} // namespace zentik
