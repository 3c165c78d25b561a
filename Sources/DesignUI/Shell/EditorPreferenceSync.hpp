#pragma once

#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <filesystem>
#include <functional>
#include <optional>

class QObject;

namespace zentik {

class EditorSession;
class SessionBridge;

// Keeps a window's session and the stored editor preferences in step: applies what is stored once, then
// writes back each later change of the values the preferences mirror.
class EditorPreferenceSync {
  public:
    EditorPreferenceSync(DefaultsStore defaults, EditorSession& session, SessionBridge& bridge);

    const EditorPreferences& preferences() const noexcept { return preferences_; }
    bool didApplyPersistedPreferences() const noexcept { return didApplyPersistedPreferences_; }

    // Once per window: the stored mode and theme when they name one exactly, both collapse flags, then the
    // stored ratios when both are set, else the stored widths, whose ratios are stored at once.
    void applyPersistedPreferencesIfNeeded();
    // Writes back every change reported from now on; the watches go with `context`.
    void watchPreferenceChanges(QObject& context);
    // A failed write is reported and dropped: preferences are a convenience, never worth stopping for.
    void storePreferences(const std::function<void()>& write) const;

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

    PreferenceValues currentPreferenceValues() const;
    void writeBackWorkspaceMode();
    void writeBackThemePreference();
    void writeBackCollapsedPanels();
    void writeBackPanelLayout();
    void writeBackWorkspacePaths();

    EditorPreferences preferences_;
    EditorSession& session_;
    SessionBridge& bridge_;
    bool didApplyPersistedPreferences_ = false;
    PreferenceValues seenPreferenceValues_;
};

} // namespace zentik
