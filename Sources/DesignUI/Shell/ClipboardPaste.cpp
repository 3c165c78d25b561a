/*
 * Sends the clipboard to one place: the shown terminal, or else the session as a file, an image or
 * text. pasteClipboard tries these in order and stops at the first kind it finds, even if the
 * import then fails. The pasteboard helpers return an empty optional for a kind that is absent,
 * and the session's import and paste calls run inside runDroppingError.
 */
#include "DesignUI/Shell/ClipboardPaste.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/TerminalPasteTarget.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <array>
#include <system_error>

namespace zentik {

namespace {

// Tried in this order; the first type with non-empty data wins.
constexpr std::array<const char*, 4> pastedImageTypes{"image/png", "image/tiff", "image/jpeg", "image/webp"};
constexpr std::string_view pastedImageName = "Pasted Image";
constexpr std::string_view defaultTerminalTitle = "Terminal";

struct PastedImageData {
    std::vector<std::uint8_t> bytes;
    std::string mimeType;
};

// Only the first URL counts: of three copied files, the second and third are ignored.
std::optional<QUrl> pasteboardFileURL(const QMimeData& clipboard) {
    const QList<QUrl> urls = clipboard.urls();
    if (urls.isEmpty()) {
        return std::nullopt;
    }
    return urls.front();
}

std::optional<PastedImageData> pasteboardImageData(const QMimeData& clipboard) {
    for (const char* type : pastedImageTypes) {
        const QByteArray data = clipboard.data(QString::fromLatin1(type));
        if (!data.isEmpty()) {
            // Copies the bytes out of the QByteArray, so the result does not depend on the
            // clipboard's data.
            return PastedImageData{std::vector<std::uint8_t>(data.begin(), data.end()), type};
        }
    }
    return std::nullopt;
}

std::optional<std::string> pasteboardText(const QMimeData& clipboard) {
    if (!clipboard.hasText()) {
        return std::nullopt;
    }
    return clipboard.text().toStdString();
}

std::filesystem::path processFolder() {
    // The error_code overload reports failure without throwing; the path is then empty.
    std::error_code error;
    return std::filesystem::current_path(error);
}

// Hands clipboard text to the shown terminal; false when that is not what the paste means.
bool pasteIntoTerminal(EditorSession& session, TerminalPasteTarget* terminalPasteTarget,
                       const QMimeData& clipboard) {
    const std::optional<CanonicalText>& activeId = session.activeTerminalTabId();
    if (!terminalPasteTarget || session.panelLayout().workTab != EditorWorkPanelTab::terminal || !activeId) {
        return false;
    }
    // A clipboard without text returns false even while the terminal is shown, so a copied image
    // still goes on to the session.
    const std::optional<std::string> text = pasteboardText(clipboard);
    if (!text) {
        return false;
    }
    const std::vector<EditorTerminalTab>& tabs = session.terminalTabs();
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&activeId](const EditorTerminalTab& entry) {
        return entry.id == *activeId;
    });
    // The active id alone decides where the text goes. If no tab in the list has that id, the
    // paste still happens, with the default title and the workspace's root or, without a
    // workspace, the process's folder.
    std::string title(defaultTerminalTitle);
    std::filesystem::path folder;
    if (tab != tabs.end()) {
        title = tab->title;
        folder = tab->cwdURL;
    } else if (session.workspace()) {
        folder = session.workspace()->rootURL;
    } else {
        folder = processFolder();
    }
    terminalPasteTarget->paste(activeId->raw(), title, folder, *text);
    return true;
}

} // namespace

void pasteClipboard(EditorSession& session, TerminalPasteTarget* terminalPasteTarget) {
    // The clipboard owns this object and may replace it when its contents change, so the pointer
    // is not kept beyond this call.
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard) {
        return;
    }
    if (pasteIntoTerminal(session, terminalPasteTarget, *clipboard)) {
        return;
    }
    // Comes before image data and text, because one copy can offer several kinds: a copied file
    // that also offers its name as text is imported as a file.
    if (const std::optional<QUrl> url = pasteboardFileURL(*clipboard)) {
        // Only a file can be imported; any other URL is refused like an unsupported file.
        if (url->isLocalFile()) {
            runDroppingError("Paste", [&session, &url] {
                session.importImageFile(std::filesystem::path(url->toLocalFile().toStdString()));
            });
        }
        // Sits outside the local-file test, so a web address is not tried as an image or as text
        // afterwards.
        return;
    }
    if (std::optional<PastedImageData> image = pasteboardImageData(*clipboard)) {
        runDroppingError("Paste", [&session, &image] {
            session.importImageData(std::move(image->bytes), pastedImageName, image->mimeType);
        });
        return;
    }
    if (const std::optional<std::string> text = pasteboardText(*clipboard)) {
        runDroppingError("Paste", [&session, &text] { session.pasteText(*text); });
    }
}

} // namespace zentik
