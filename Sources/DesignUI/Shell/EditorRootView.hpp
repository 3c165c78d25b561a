#pragma once

#include "DesignUI/Controls/EditorChromeAction.hpp"
#include "DesignUI/Controls/FrameTicker.hpp"
#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/CLIInstallCheck.hpp"
#include "DesignUI/Shell/ClosingSave.hpp"
#include "DesignUI/Shell/DocumentFileSync.hpp"
#include "DesignUI/Shell/EditorActionDispatch.hpp"
#include "DesignUI/Shell/EditorCommandActions.hpp"
#include "DesignUI/Shell/EditorExportDraft.hpp"
#include "DesignUI/Shell/EditorExportFlow.hpp"
#include "DesignUI/Shell/EditorPlayers.hpp"
#include "DesignUI/Shell/EditorPreferenceSync.hpp"
#include "DesignUI/Shell/StartupOpener.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenuBar;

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
// bridge its widgets observe the session through; it stacks the window's layers, follows the theme and the
// title, and runs start-up. Each other job is an object it holds and forwards to: the preferences' sync,
// the tool's install, the start-up opening, the export, the players, the dispatch of actions and the
// document file's poll.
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

    bool didApplyPersistedPreferences() const noexcept {
        return preferenceSync_.didApplyPersistedPreferences();
    }
    bool didOpenInitialURL() const noexcept { return startupOpener_.didOpenInitialURL(); }
    bool isStartingGitTracking() const noexcept { return startupOpener_.isStartingGitTracking(); }
    bool didEnsureCLI() const noexcept { return cliInstallCheck_.didEnsureCLI(); }
    bool isInstallingCLI() const noexcept { return cliInstallCheck_.isInstallingCLI(); }
    const std::optional<std::string>& cliInstallError() const noexcept {
        return cliInstallCheck_.cliInstallError();
    }
    // What the welcome gallery says.
    const std::optional<std::string>& welcomeMessage() const noexcept {
        return startupOpener_.welcomeMessage();
    }
    void setWelcomeMessage(std::optional<std::string> message);
    // Why the last start of a presentation, or of the prototype preview, failed.
    const std::optional<std::string>& presentationErrorMessage() const noexcept {
        return players_.presentationErrorMessage();
    }
    void setPresentationErrorMessage(std::optional<std::string> message);
    const std::optional<std::string>& prototypePreviewErrorMessage() const noexcept {
        return players_.prototypePreviewErrorMessage();
    }
    void setPrototypePreviewErrorMessage(std::optional<std::string> message);
    // The draft of the export sheet; set exactly while the sheet is shown.
    const std::optional<EditorExportDraft>& exportDraft() const noexcept { return exportFlow_.draft(); }
    ExportOptionsSheet* exportSheet() const noexcept { return exportFlow_.sheet(); }
    // The last export's outcome, shown until dismissed or replaced.
    const std::optional<EditorExportMessage>& exportMessage() const noexcept { return exportFlow_.message(); }
    void setExportMessage(std::optional<EditorExportMessage> message);
    // The folder or project file the window was opened for.
    const std::optional<std::filesystem::path>& initialPath() const noexcept {
        return startupOpener_.initialPath();
    }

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

    // Whether the window may close now: with unsaved edits the last save first waits for the lock off the
    // window's thread, and the window is closed again once it ended (ClosingSave).
    bool mayClose() { return closingSave_.mayClose(); }
    ClosingSave& closingSave() noexcept { return closingSave_; }
    // When the program quits with the window still open: unsaved edits are saved once more, else kept as the
    // workspace's discarded copy. False, the failure reported, when neither could be written.
    bool keepUnsavedEditsBeforeClosing();
    // The person's Reload or Discard & Reload of the file changed on disk; a run holding the lock puts it off
    // to the next poll.
    void reloadActiveDocument(bool discardingLocalChanges) {
        documentFileSync_.reload(discardingLocalChanges);
    }

    // ----- Timers -----

    // The timer the presentation player animates with; present exactly while a presentation runs.
    FrameTicker* presentationTicker() const noexcept { return players_.presentationTicker(); }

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
    void buildShell();
    void followThemePreference();
    // The window manager and the task bar name the window after its document.
    void showTitleInWindow();
    void applyTheme();
    void startOnFirstShow();
    void reportWindowStateChanged();

    EditorServices services_;
    EditorSession session_;
    // After the session, so that it is destroyed first.
    SessionBridge bridge_;
    WindowColorScheme colorScheme_;
    std::array<QWidget*, 8> layers_;
    std::shared_ptr<const EditorViewProvider> viewProvider_;

    EditorPreferenceSync preferenceSync_;
    CLIInstallCheck cliInstallCheck_;
    StartupOpener startupOpener_;
    EditorExportFlow exportFlow_;
    EditorPlayers players_;
    EditorActionDispatch actionDispatch_;
    DocumentFileSync documentFileSync_;
    ClosingSave closingSave_;

    bool wasShown_ = false;
    EditorSplitShell* shell_ = nullptr;
    std::unique_ptr<FrameTicker> animationPreviewTicker_;
};

} // namespace zentik
