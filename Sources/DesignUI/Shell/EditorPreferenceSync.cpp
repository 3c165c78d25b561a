/*
 * Carries preferences both ways between the store and one window's session. watchPreferenceChanges
 * records the session's values as a baseline and registers one handler per session field;
 * applyPersistedPreferencesIfNeeded pushes the stored values into the session. Each handler
 * compares the session with seenPreferenceValues_, updates that record and writes only what
 * differs, so a notification without a real change stores no value. Watching has to begin before
 * applying if the applied values are to count as changes; in the other order they become part of
 * the baseline.
 */
#include "DesignUI/Shell/EditorPreferenceSync.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <utility>

namespace zentik {

namespace {

// collapsedKey treats every panel but the left sidebar as the inspector, so a further panel in
// this list would share the inspector's key.
constexpr std::array<EditorChromePanel, 2> sidePanels{EditorChromePanel::leftSidebar,
                                                      EditorChromePanel::inspector};

} // namespace

// currentPreferenceValues reads session_, so seenPreferenceValues_ must stay declared after
// session_ in the class: members are initialised in declaration order.
EditorPreferenceSync::EditorPreferenceSync(DefaultsStore defaults, EditorSession& session,
                                           SessionBridge& bridge)
    : preferences_(std::move(defaults)), session_(session), bridge_(bridge),
      seenPreferenceValues_(currentPreferenceValues()) {}

void EditorPreferenceSync::applyPersistedPreferencesIfNeeded() {
    if (didApplyPersistedPreferences_) {
        return;
    }
    // Set before the work, so a call arriving while the values are being applied returns at the
    // check above.
    didApplyPersistedPreferences_ = true;
    const EditorPreferenceValues stored = preferences_.current();
    // Exact names only: a text any other way stays stored, unused, until the next change overwrites it.
    if (const auto mode = fromText<EditorWorkspaceMode>(stored.read(EditorPreferences::workspaceMode))) {
        session_.switchWorkspace(*mode);
    }
    if (const auto theme = fromText<EditorThemePreference>(stored.read(EditorPreferences::themePreference))) {
        session_.setThemePreference(*theme);
    }
    // Both, whatever they hold: a stored false opens a panel again.
    for (const EditorChromePanel panel : sidePanels) {
        session_.setPanel(panel, stored.read(EditorPreferences::collapsedKey(panel)));
    }
    const double leftRatio = stored.read(EditorPreferences::leftPanelRatio);
    const double rightRatio = stored.read(EditorPreferences::rightPanelRatio);
    // The ratios count only as a pair: a stored 0.2 on the left with 0 on the right falls through
    // to the widths, for both sides.
    if (leftRatio > 0 && rightRatio > 0) {
        session_.setPanelRatios(leftRatio, rightRatio);
        return;
    }
    session_.setPanelWidth(EditorChromePanel::leftSidebar, stored.read(EditorPreferences::leftPanelWidth));
    session_.setPanelWidth(EditorChromePanel::inspector, stored.read(EditorPreferences::rightPanelWidth));
    // From now on ratios, derived from the widths the session accepted, size the panels of later windows.
    EditorPreferenceChanges ratios;
    // Read only after both widths are set, so that each ratio reflects the final layout and not a
    // state with one panel still at its old width.
    ratios.set(EditorPreferences::leftPanelRatio, session_.panelLayout().leftRatio);
    ratios.set(EditorPreferences::rightPanelRatio, session_.panelLayout().rightRatio);
    storePreferences([&] { preferences_.write(ratios); });
}

void EditorPreferenceSync::storePreferences(const std::function<void()>& write) const {
    runDroppingError("Storing the editor preferences", write);
}

// Reads everything afresh from the session. The document path is none both without a workspace and
// in a workspace that has no active document.
EditorPreferenceSync::PreferenceValues EditorPreferenceSync::currentPreferenceValues() const {
    const std::optional<ZentikWorkspace>& workspace = session_.workspace();
    return PreferenceValues{
        .workspaceMode = session_.workspaceMode(),
        .themePreference = session_.themePreference(),
        .leftSidebarCollapsed = session_.isPanelCollapsed(EditorChromePanel::leftSidebar),
        .inspectorCollapsed = session_.isPanelCollapsed(EditorChromePanel::inspector),
        .panelLayout = session_.panelLayout(),
        .workspacePath = workspace ? std::optional(workspace->rootURL) : std::nullopt,
        .documentPath = workspace ? workspace->activeDocumentURL : std::nullopt,
    };
}

// The values as the window is shown are the baseline: they are never written, whereas every later change,
// the apply step's own included, is.
void EditorPreferenceSync::watchPreferenceChanges(QObject& context) {
    seenPreferenceValues_ = currentPreferenceValues();
    // The handlers capture this object, so it must live as long as the watches do. Each handler
    // covers just the fields it is registered for; a newly mirrored value needs a place in the
    // record and in a handler.
    bridge_.watch({EditorSessionField::workspaceMode}, &context, [this] { writeBackWorkspaceMode(); });
    bridge_.watch({EditorSessionField::themePreference}, &context, [this] { writeBackThemePreference(); });
    bridge_.watch({EditorSessionField::collapsedPanels}, &context, [this] { writeBackCollapsedPanels(); });
    bridge_.watch({EditorSessionField::panelLayout}, &context, [this] { writeBackPanelLayout(); });
    bridge_.watch({EditorSessionField::workspace}, &context, [this] { writeBackWorkspacePaths(); });
}

void EditorPreferenceSync::writeBackWorkspaceMode() {
    const EditorWorkspaceMode mode = session_.workspaceMode();
    // exchange stores the new mode and returns the one seen before, so comparison and update are
    // one step. The record moves on even if the write then fails: the same mode is not tried again
    // until it has changed once more.
    if (std::exchange(seenPreferenceValues_.workspaceMode, mode) != mode) {
        storePreferences([&] { preferences_.write(EditorPreferences::workspaceMode, toText(mode)); });
    }
}

void EditorPreferenceSync::writeBackThemePreference() {
    const EditorThemePreference theme = session_.themePreference();
    if (std::exchange(seenPreferenceValues_.themePreference, theme) != theme) {
        storePreferences([&] { preferences_.write(EditorPreferences::themePreference, toText(theme)); });
    }
}

void EditorPreferenceSync::writeBackCollapsedPanels() {
    EditorPreferenceChanges changes;
    for (const EditorChromePanel panel : sidePanels) {
        // A reference, so that exchange updates the record itself and not a copy.
        bool& seen = panel == EditorChromePanel::leftSidebar ? seenPreferenceValues_.leftSidebarCollapsed
                                                             : seenPreferenceValues_.inspectorCollapsed;
        const bool isCollapsed = session_.isPanelCollapsed(panel);
        if (std::exchange(seen, isCollapsed) != isCollapsed) {
            changes.set(EditorPreferences::collapsedKey(panel), isCollapsed);
        }
    }
    // Both flags go out in one write; if neither changed, the set passed on is empty.
    storePreferences([&] { preferences_.write(changes); });
}

void EditorPreferenceSync::writeBackPanelLayout() {
    struct Mirrored {
        // A pointer to member lets one loop read the same field from the session's layout and from
        // the record. Another mirrored number needs only its own row in the table.
        double EditorPanelLayout::*member;
        const EditorPreferenceKey<double>& key;
    };
    const Mirrored mirrored[] = {
        {&EditorPanelLayout::leftWidth, EditorPreferences::leftPanelWidth},
        {&EditorPanelLayout::rightWidth, EditorPreferences::rightPanelWidth},
        {&EditorPanelLayout::leftRatio, EditorPreferences::leftPanelRatio},
        {&EditorPanelLayout::rightRatio, EditorPreferences::rightPanelRatio},
    };
    const EditorPanelLayout& layout = session_.panelLayout();
    EditorPreferenceChanges changes;
    for (const Mirrored& value : mirrored) {
        double& seen = seenPreferenceValues_.panelLayout.*value.member;
        const double current = layout.*value.member;
        // If the left width goes from 240 to 260 and the other three numbers stay, only
        // leftPanelWidth enters the set.
        if (std::exchange(seen, current) != current) {
            changes.set(value.key, current);
        }
    }
    storePreferences([&] { preferences_.write(changes); });
}

void EditorPreferenceSync::writeBackWorkspacePaths() {
    const PreferenceValues current = currentPreferenceValues();
    EditorPreferenceChanges changes;
    // The record follows the session even when the path becomes none, though nothing is written
    // then. Opening A, closing it and opening A again therefore writes A twice, since the second
    // time it is compared with none.
    const auto writeBack = [&changes](const EditorPreferenceKey<std::string_view>& key,
                                      std::optional<std::filesystem::path>& seen,
                                      const std::optional<std::filesystem::path>& path) {
        // Closing the workspace or losing the document keeps the last path: only start-up clears one.
        if (std::exchange(seen, path) != path && path) {
            changes.set(key, path->native());
        }
    };
    writeBack(EditorPreferences::lastWorkspacePath, seenPreferenceValues_.workspacePath,
              current.workspacePath);
    writeBack(EditorPreferences::lastDocumentPath, seenPreferenceValues_.documentPath, current.documentPath);
    storePreferences([&] { preferences_.write(changes); });
}

} // namespace zentik
