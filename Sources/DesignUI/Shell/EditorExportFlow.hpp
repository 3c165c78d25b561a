#pragma once

#include "DesignUI/Shell/EditorExportDraft.hpp"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zentik {

class EditorSession;
class ExportOptionsSheet;
class FileChooser;
class SessionBridge;
class WindowColorScheme;

// A window's export: the options sheet on its draft, the save dialog, the written file, and the outcome
// shown until dismissed or replaced. `onChanged` is called after each change of the draft, the sheet or
// the outcome.
class EditorExportFlow {
  public:
    EditorExportFlow(EditorSession& session, SessionBridge& bridge, std::shared_ptr<FileChooser> fileChooser,
                     const WindowColorScheme& colorScheme, QWidget& window, std::function<void()> onChanged);

    // The draft of the export sheet; set exactly while the sheet is shown.
    const std::optional<EditorExportDraft>& draft() const noexcept { return draft_; }
    ExportOptionsSheet* sheet() const noexcept;
    // The last export's outcome.
    const std::optional<EditorExportMessage>& message() const noexcept { return message_; }
    void setMessage(std::optional<EditorExportMessage> message);

    // Opens the export sheet on a fresh draft for the format.
    void presentSheet(ZentikExportFormat format);
    // Resolves what to export, asks where to save it, exports and writes the file; the outcome lands in
    // message. A cancelled save dialog changes nothing.
    void exportCurrentDesign(const EditorExportDraft& draft);

  private:
    void closeSheet();
    QString activePageName() const;

    EditorSession& session_;
    SessionBridge& bridge_;
    std::shared_ptr<FileChooser> fileChooser_;
    const WindowColorScheme& colorScheme_;
    QWidget& window_;
    std::function<void()> onChanged_;
    std::optional<EditorExportDraft> draft_;
    std::optional<EditorExportMessage> message_;
    QPointer<ExportOptionsSheet> sheet_;
};

} // namespace zentik
