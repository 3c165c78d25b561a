/*
 * Runs an export from the options sheet to a written file. presentSheet creates draft_ and opens a
 * sheet on it; confirming hands a draft back, closes the sheet and goes on to exportCurrentDesign,
 * which settles the target, asks for a path, exports and writes. Success and failure both end in
 * setMessage, which keeps a single outcome. draft_ and sheet_ are set and cleared as a pair, and
 * onChanged_ runs only after the members hold their new values.
 */
#include "DesignUI/Shell/EditorExportFlow.hpp"

#include "DesignExporting/ZentikExporter.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/ExportOptionsSheet.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"
#include "Platform/Error.hpp"
#include "Platform/Files.hpp"

#include <utility>

namespace zentik {

namespace {

// For the extension "svg" the title is "Export SVG" and the filter "SVG (*.svg)"; a base name that
// leaves no slug proposes "export.svg".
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
    // Without a workspace, or with one that has no active document, the check gets an empty
    // document path.
    const std::filesystem::path document =
        workspace && workspace->activeDocumentURL ? *workspace->activeDocumentURL : std::filesystem::path();
    return writableOutputFile(chosen, document, OutputUse::image);
}

} // namespace

// Session, bridge, colour scheme and window are held by reference and must outlive the flow; the
// file chooser is shared.
EditorExportFlow::EditorExportFlow(EditorSession& session, SessionBridge& bridge,
                                   std::shared_ptr<FileChooser> fileChooser,
                                   const WindowColorScheme& colorScheme, QWidget& window,
                                   std::function<void()> onChanged)
    : session_(session), bridge_(bridge), fileChooser_(std::move(fileChooser)), colorScheme_(colorScheme),
      window_(window), onChanged_(std::move(onChanged)) {}

ExportOptionsSheet* EditorExportFlow::sheet() const noexcept {
    return sheet_;
}

void EditorExportFlow::setMessage(std::optional<EditorExportMessage> message) {
    message_ = std::move(message);
    onChanged_();
}

QString EditorExportFlow::activePageName() const {
    // The fixed label stands in both when there is no page and when the page's id is not found in
    // the document.
    const std::optional<NodeID> pageId = exportPageId(session_.document(), session_.activePageId());
    const DesignNode* page = pageId ? session_.document().find(*pageId) : nullptr;
    return page ? QString::fromStdString(page->name) : QStringLiteral("Current Page");
}

void EditorExportFlow::presentSheet(ZentikExportFormat format) {
    // Closing first keeps it to one sheet at a time. If one was open, onChanged_ runs once for its
    // closing and again at the end.
    closeSheet();
    draft_ = EditorExportDraft::fresh(format);
    // The confirm callback takes its draft by value, so the choices survive closeSheet clearing
    // draft_, and the save dialog opens with the sheet already closed.
    auto* sheet = new ExportOptionsSheet(
        *draft_, session_.selection().selectedNodeIds().size(), activePageName(),
        [this](EditorExportDraft draft) {
            closeSheet();
            exportCurrentDesign(draft);
        },
        [this] { closeSheet(); }, &window_);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own takes no palette from its parent: it follows the editor window's scheme here.
    applyEditorTheme(*sheet, colorScheme_.theme());
    // The sheet is the context of this connection, so the captured raw pointer is not used after
    // the sheet is deleted.
    QObject::connect(&colorScheme_, &WindowColorScheme::schemeChanged, sheet,
                     [this, sheet] { applyEditorTheme(*sheet, colorScheme_.theme()); });
    bridge_.watch({EditorSessionField::selection}, sheet,
                  [this, sheet] { sheet->setSelectionCount(session_.selection().selectedNodeIds().size()); });
    sheet_ = sheet;
    sheet->open();
    onChanged_();
}

void EditorExportFlow::closeSheet() {
    if (!draft_ && !sheet_) {
        return;
    }
    draft_.reset();
    ExportOptionsSheet* sheet = sheet_;
    // Both members are cleared before close, so a nested call returns at the check above. With
    // signals blocked, the dialog does not emit finished or rejected for a close made by the code.
    sheet_ = nullptr;
    if (sheet) {
        sheet->blockSignals(true);
        sheet->close();
    }
    onChanged_();
}

void EditorExportFlow::exportCurrentDesign(const EditorExportDraft& draft) {
    // The target is settled before the dialog opens, so with nothing to export the user is not
    // asked for a file name.
    const std::optional<EditorExportTarget> target =
        exportTarget(draft.scopeChoice, session_.document(), session_.selection().selectedNodeIds(),
                     session_.activePageId());
    if (!target) {
        setMessage(EditorExportMessage{std::string(nothingToExportText), true, std::nullopt});
        return;
    }
    const std::string extension = exportExtension(draft.format);
    const std::optional<std::filesystem::path> path =
        fileChooser_->chooseSaveFile(exportSaveRequest(target->baseName, extension), &window_);
    if (!path) {
        return;
    }
    // The data is complete and the destination checked before writing starts, so an Error from
    // either leaves the chosen file unwritten. Only Error turns into a message; other exceptions
    // go on to the caller.
    try {
        const ZentikExportResult result =
            ZentikExporter().exportDocument(session_.document(), session_.resolvedLayout(), target->scope,
                                            draft.exportOptions(), workspaceRootPath(session_));
        writeFileAtomically(exportDestination(session_, *path), result.data);
        setMessage(EditorExportMessage{exportSuccessText(path->filename().string(), result.warnings.size()),
                                       false, *path});
    } catch (const Error& error) {
        setMessage(EditorExportMessage{error.what(), true, std::nullopt});
    }
}

} // namespace zentik
