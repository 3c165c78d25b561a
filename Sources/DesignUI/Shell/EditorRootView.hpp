#pragma once

#include "DesignUI/Controls/EditorChromeAction.hpp"
#include "DesignUI/Controls/FrameTicker.hpp"
#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorCommandActions.hpp"
#include "DesignUI/Shell/EditorExportDraft.hpp"
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenuBar;
class QMimeData;

namespace zentik {

class EditorCommandMenus;
class EditorSplitShell;
class EditorViewProvider;

// The layers of an editor window's content, bottom to top; each covers the whole window.
enum class EditorRootLayer {
    baseShell,
    workspaceBanners,
    presentationError,
    prototypePreviewError,
    exportResult,
    welcomeGallery,
    prototypePlayer,
    presentationPlayer,
};

// The root widget of one editor window. It owns the window's session for the window's whole life, and the
// bridge its widgets observe the session through; it keeps the window's own flags and messages, applies the
// stored editor preferences once and writes later changes back, decides at start-up what the window opens,
// and runs the window's timers.
//
// The layers above the base start hidden: whoever fills one shows it while it has something to show, so an
// empty layer never takes the pointer from those below.
class ExportOptionsSheet;

class EditorRootView final : public QWidget {
    Q_OBJECT

  public:
    EditorRootView(EditorBootstrapState bootstrap, std::optional<std::filesystem::path> initialPath,
                   EditorServices services, QWidget* parent = nullptr);
    ~EditorRootView() override;

    EditorSession& session() noexcept { return session_; }
    SessionBridge& bridge() noexcept { return bridge_; }
    const EditorServices& services() const noexcept { return services_; }
    QWidget& layer(EditorRootLayer layer) const noexcept { return *layers_[static_cast<std::size_t>(layer)]; }
    // The window's working surface, filling the base layer.
    EditorSplitShell& shell() const noexcept { return *shell_; }

    // The window's theme; themeChanged reports each change, after the window's palette has followed.
    DesignEditorTheme theme() const noexcept { return colorScheme_.theme(); }

    // ----- The window's own state; windowStateChanged reports each change -----

    bool didApplyPersistedPreferences() const noexcept { return didApplyPersistedPreferences_; }
    bool didOpenInitialURL() const noexcept { return didOpenInitialURL_; }
    bool didEnsureCLI() const noexcept { return didEnsureCLI_; }
    bool isInstallingCLI() const noexcept { return isInstallingCLI_; }
    const std::optional<std::string>& cliInstallError() const noexcept { return cliInstallError_; }
    // What the welcome gallery says.
    const std::optional<std::string>& welcomeMessage() const noexcept { return welcomeMessage_; }
    void setWelcomeMessage(std::optional<std::string> message);
    // Why the last start of a presentation, or of the prototype preview, failed.
    const std::optional<std::string>& presentationErrorMessage() const noexcept {
        return presentationErrorMessage_;
    }
    void setPresentationErrorMessage(std::optional<std::string> message);
    const std::optional<std::string>& prototypePreviewErrorMessage() const noexcept {
        return prototypePreviewErrorMessage_;
    }
    void setPrototypePreviewErrorMessage(std::optional<std::string> message);
    // The draft of the export sheet; set exactly while the sheet is shown.
    const std::optional<EditorExportDraft>& exportDraft() const noexcept { return exportDraft_; }
    ExportOptionsSheet* exportSheet() const noexcept;
    // The last export's outcome, shown until dismissed or replaced.
    const std::optional<EditorExportMessage>& exportMessage() const noexcept { return exportMessage_; }
    void setExportMessage(std::optional<EditorExportMessage> message);
    // The folder or project file the window was opened for.
    const std::optional<std::filesystem::path>& initialPath() const noexcept { return initialPath_; }

    // ----- Stored preferences -----

    // Once per window: the stored mode and theme when they name one exactly, both collapse flags, then the
    // stored ratios when both are set, else the stored widths, whose ratios are stored at once.
    void applyPersistedPreferencesIfNeeded();

    // ----- Start-up; the first show runs the task once the event loop is back -----

    // Applies the preferences, reads the tool's status, installs the tool when missing, opens what the
    // window is for. Each step but the status read runs once per window, however often the task runs.
    void runStartupTask();
    // Installs the command-line tool when it is missing; once per window unless forced (the banner's
    // retry). A failed install leaves its text in cliInstallError and start-up goes on.
    void ensureCLIInstalled(bool force);
    // Once per window: the window's path alone when it has one; else the last document, the last
    // workspace, the newest recent item, and finally the welcome gallery saying what went missing.
    void openInitialURLIfNeeded();
    // Opens the path, or shows the gallery with the missing-item message when nothing can be opened there.
    void openStartupURLOrShowWelcome(const std::filesystem::path& path);
    // Opens the path when something is there or a project file may be recovered; a failure shows the
    // gallery with the error's text. True when an opening was attempted.
    bool openStartupURLIfAvailable(const std::filesystem::path& path);
    // A folder as workspace, a ".zentik" file (any letter case) as workspace document; throws the session's
    // errors, and unsupportedFile for anything else.
    void openStartupURL(const std::filesystem::path& path);
    // The Git tracking check the start-up's opening left for after the first paint; a failure is reported,
    // not shown.
    void completeGitTracking();

    // ----- Export -----

    // Opens the export sheet on a fresh draft for the format.
    void presentExportSheet(ZentikExportFormat format);
    // Resolves what to export, asks where to save it, exports and writes the file; the outcome lands in
    // exportMessage. A cancelled save dialog changes nothing.
    void exportCurrentDesign(const EditorExportDraft& draft);

    // ----- Dispatch: every title-bar command, menu item and shortcut of the window ends in one of these
    // -----

    void performChromeAction(EditorChromeAction action);
    void performEditorAction(EditorActionID action);
    // Start the player; a refusal becomes the text of its banner, a success clears an earlier text.
    void startPresentation();
    void startPrototypePreview();
    // What the window's menus read and call, built from the session as it is now.
    EditorCommandActions editorCommandActions();
    // Puts the Edit and "Editor" menus of this window into the menu bar; they act on this window's record
    // and refresh their enabled states whenever the session changes a field the record reads.
    EditorCommandMenus& attachCommandMenus(QMenuBar& menuBar);
    // Imports what the clipboard holds, or types its text into the shown terminal; failures are dropped.
    void pasteFromClipboard();

    // ----- Closing -----

    // Before the window goes or the program quits: unsaved edits are saved once more, else kept as the
    // workspace's discarded copy. False, the failure reported, when neither could be written.
    bool keepUnsavedEditsBeforeClosing();

    // ----- Timers -----

    // The timer the presentation player animates with; present exactly while a presentation runs.
    FrameTicker* presentationTicker() const noexcept { return presentationTicker_.get(); }

  public Q_SLOTS:
    // Every 2 s: saves edits an earlier save could not write, then reloads the active document when another
    // program changed it and no local edit is pending; a failed reload is dropped, and the next poll tries
    // again, except while the file is missing.
    void pollExternalDocumentChange();
    // Sixty times a second: moves a playing animation preview on by exactly a sixtieth of a second.
    void advanceAnimationPreviewTick();

  Q_SIGNALS:
    void themeChanged(const zentik::DesignEditorTheme& theme);
    void windowStateChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // Reached only when no focused child took the key: Escape returns to the select tool, except when it
    // was typed into a text field, which lets it pass on.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The session's values the preferences mirror, as the write-back handlers last saw them.
    struct PreferenceValues {
        EditorWorkspaceMode workspaceMode;
        EditorThemePreference themePreference;
        bool leftSidebarCollapsed;
        bool inspectorCollapsed;
        EditorPanelLayout panelLayout;
        std::optional<std::filesystem::path> workspacePath;
        std::optional<std::filesystem::path> documentPath;
    };

    void buildLayers();
    void buildShell();
    void followThemePreference();
    // The window manager and the task bar name the window after its document.
    void showTitleInWindow();
    void applyTheme();
    void followPresentationRuntime();
    void followPrototypePreviewRuntime();
    void focusTopPlayer();
    std::optional<std::filesystem::path> workspaceRootURL() const;
    void startOnFirstShow();

    PreferenceValues currentPreferenceValues() const;
    void watchPreferenceChanges();
    void writeBackWorkspaceMode();
    void writeBackThemePreference();
    void writeBackCollapsedPanels();
    void writeBackPanelLayout();
    void writeBackWorkspacePaths();
    // A failed write is reported and dropped: preferences are a convenience, never worth stopping for.
    void storePreferences(const std::function<void()>& write) const;

    // Hands clipboard text to the shown terminal; false when that is not what the paste means.
    bool pasteIntoTerminal(const QMimeData& clipboard);
    void setCLIInstallState(bool isInstalling, std::optional<std::string> error);
    void closeExportSheet();
    QString activePageName() const;

    EditorServices services_;
    EditorPreferences preferences_;
    std::optional<std::filesystem::path> initialPath_;
    EditorSession session_;
    // After the session, so that it is destroyed first.
    SessionBridge bridge_;
    WindowColorScheme colorScheme_;

    bool didApplyPersistedPreferences_ = false;
    bool didOpenInitialURL_ = false;
    bool didEnsureCLI_ = false;
    bool isInstallingCLI_ = false;
    std::optional<std::string> cliInstallError_;
    std::optional<std::string> welcomeMessage_;
    std::optional<std::string> presentationErrorMessage_;
    std::optional<std::string> prototypePreviewErrorMessage_;
    std::optional<EditorExportDraft> exportDraft_;
    std::optional<EditorExportMessage> exportMessage_;
    QPointer<ExportOptionsSheet> exportSheet_;

    bool wasShown_ = false;
    PreferenceValues seenPreferenceValues_;
    std::array<QWidget*, 8> layers_{};
    std::shared_ptr<const EditorViewProvider> viewProvider_;
    EditorSplitShell* shell_ = nullptr;
    QPointer<QWidget> presentationPlayer_;
    QPointer<QWidget> prototypePlayer_;
    QTimer externalChangePoll_;
    bool missingDocumentReported_ = false; // the poll's one report of a document file that is gone
    std::unique_ptr<FrameTicker> animationPreviewTicker_;
    std::unique_ptr<FrameTicker> presentationTicker_;
};

} // namespace zentik
