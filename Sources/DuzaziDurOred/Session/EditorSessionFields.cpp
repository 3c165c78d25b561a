/*
 * Gives read access to the session's state, one field per accessor, without computing or changing
 * anything beyond a simple comparison. Accessors that return references copy nothing, so a caller
 * that needs a value to survive a later edit must copy it first. Much of what they show is kept up
 * to date elsewhere: dispatch refreshes the derived view, and the workspace and reload code fills
 * the connection fields.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

const std::string& EditorSession::title() const noexcept {
    return state_->view.title;
}
const DesignDocument& EditorSession::document() const noexcept {
    return state_->view.document;
}
// The view holds the layout through a pointer, which must be set before this is called. The
// reference is good only as long as that layout object lives.
const ResolvedLayout& EditorSession::resolvedLayout() const noexcept {
    return *state_->view.resolvedLayout;
}
// Also read through a pointer held by the view, so the same two conditions apply as for the
// layout.
const std::vector<RenderCommand>& EditorSession::renderCommands() const noexcept {
    return *state_->view.renderCommands;
}
const SelectionState& EditorSession::selection() const noexcept {
    return state_->focus.selection;
}
const Size& EditorSession::viewportSize() const noexcept {
    return state_->view.viewportSize;
}
EditorTool EditorSession::activeTool() const noexcept {
    return state_->chrome.activeTool;
}
EditorTool EditorSession::lastPersistentTool() const noexcept {
    return state_->chrome.lastPersistentTool;
}
EditorWorkspaceMode EditorSession::workspaceMode() const noexcept {
    return state_->chrome.workspaceMode;
}
EditorThemePreference EditorSession::themePreference() const noexcept {
    return state_->chrome.themePreference;
}
// Reads a flag stored in the view rather than asking the history, so it is only as current as the
// last update of the view.
bool EditorSession::canUndo() const noexcept {
    return state_->view.canUndo;
}
bool EditorSession::canRedo() const noexcept {
    return state_->view.canRedo;
}
// None when no page is active; insertComponentInstance then falls back to the document's first
// page.
const std::optional<NodeID>& EditorSession::activePageId() const noexcept {
    return state_->focus.activePageId;
}
const std::set<EditorChromePanel>& EditorSession::collapsedPanels() const noexcept {
    return state_->chrome.collapsedPanels;
}
const EditorPanelLayout& EditorSession::panelLayout() const noexcept {
    return state_->chrome.panelLayout;
}
const std::vector<ExampleGalleryItem>& EditorSession::exampleGalleryItems() const noexcept {
    return state_->gallery.exampleGalleryItems;
}
// When reloadExampleGallery sets this, it leaves the item list empty, so the two are not filled
// together.
const std::optional<std::string>& EditorSession::exampleGalleryError() const noexcept {
    return state_->gallery.exampleGalleryError;
}
bool EditorSession::isWelcomeGalleryPresented() const noexcept {
    return state_->gallery.isWelcomeGalleryPresented;
}
const std::optional<ZentikWorkspace>& EditorSession::workspace() const noexcept {
    return state_->connection.workspace;
}
// Empty without a workspace, but also when the folder could not be listed; the list alone does not
// tell the two apart.
const std::vector<ZentikWorkspaceFileItem>& EditorSession::workspaceFiles() const noexcept {
    return state_->connection.workspaceFiles;
}
const std::vector<ZentikRecentItem>& EditorSession::recentItems() const noexcept {
    return state_->connection.recentItems;
}
const std::vector<EditorTerminalTab>& EditorSession::terminalTabs() const noexcept {
    return state_->terminals.tabs;
}
const std::optional<CanonicalText>& EditorSession::activeTerminalTabId() const noexcept {
    return state_->terminals.activeId;
}
// None until a snapshot is taken. detectActiveDocumentExternalChange takes one when it finds none.
const std::optional<ZentikExternalDocumentState>& EditorSession::activeDocumentFileState() const noexcept {
    return state_->connection.activeDocumentFileState;
}
// Set when a reload is refused or fails. It is cleared by a successful reload, by a check that
// finds no change, and by a snapshot taken without an active document.
const std::optional<std::string>& EditorSession::activeDocumentReloadError() const noexcept {
    return state_->connection.activeDocumentReloadError;
}
const std::optional<std::string>& EditorSession::activeDocumentSaveError() const noexcept {
    return state_->connection.activeDocumentSaveError;
}
// Raised by each dispatch and by creating a component. While it is set, a reload is refused unless
// the caller allows local changes to be discarded.
bool EditorSession::hasUnpersistedDocumentChanges() const noexcept {
    return state_->connection.hasUnpersistedDocumentChanges;
}
const std::optional<CommentID>& EditorSession::selectedCommentId() const noexcept {
    return state_->focus.selectedCommentId;
}
const std::optional<ZentikAgentGuidanceUpdate>& EditorSession::pendingAgentGuidanceUpdate() const noexcept {
    return state_->connection.pendingAgentGuidanceUpdate;
}
const std::optional<ZentikAgentGuidanceUpdate>& EditorSession::lastAgentGuidanceUpdate() const noexcept {
    return state_->connection.lastAgentGuidanceUpdate;
}
const std::optional<ZentikDocumentRecovery>& EditorSession::lastDocumentRecovery() const noexcept {
    return state_->connection.lastDocumentRecovery;
}
const ZentikCLIStatus& EditorSession::cliStatus() const noexcept {
    return state_->connection.cliStatus;
}
const std::optional<ZentikGitTrackingIssue>& EditorSession::gitTrackingIssue() const noexcept {
    return state_->connection.gitTrackingIssue;
}
const std::optional<PresentationRuntime>& EditorSession::presentationRuntime() const noexcept {
    return state_->playback.presentationRuntime;
}
const std::optional<PrototypeRuntime>& EditorSession::prototypePreviewRuntime() const noexcept {
    return state_->playback.prototypePreviewRuntime;
}
// Animations, prototypes and components live in the side stores, beside the document rather than
// in it, so document() alone does not give the whole project.
const std::vector<DesignAnimation>& EditorSession::animations() const noexcept {
    return state_->stores.animations;
}
const PrototypeStore& EditorSession::prototypes() const noexcept {
    return state_->stores.prototypes;
}
const ComponentStore& EditorSession::components() const noexcept {
    return state_->stores.components;
}
// A creation tool in this set stays active after it has made a node; performActiveTool may switch
// away from the others.
const std::set<EditorTool>& EditorSession::stickyCreationTools() const noexcept {
    return state_->chrome.stickyCreationTools;
}
const std::map<EditorTool, EditorCreationOptions>& EditorSession::creationOptionsByTool() const noexcept {
    return state_->chrome.creationOptionsByTool;
}
const AnimationTimelineState& EditorSession::animationTimeline() const noexcept {
    return state_->animationTimeline;
}

// This and the next two return the session's own members, not parts of state_, so state changes do
// not replace them.
const ZentikWorkspaceService& EditorSession::workspaceService() const noexcept {
    return workspaceService_;
}
const ZentikRecentStore& EditorSession::recentStore() const noexcept {
    return recentStore_;
}
const ZentikCLIInstaller& EditorSession::cliInstaller() const noexcept {
    return cliInstaller_;
}

// Derived from the active tool, with no flag of its own, so switching to another tool is enough to
// leave comment mode.
bool EditorSession::isCommentModeActive() const noexcept {
    return state_->chrome.activeTool == EditorTool::comment;
}
// The preview shares the timeline's scrub position, so this equals animationTimeline().scrubTime.
double EditorSession::animationPreviewTime() const noexcept {
    return state_->animationTimeline.scrubTime;
}
bool EditorSession::isAnimationPreviewPlaying() const noexcept {
    return state_->animationTimeline.isPlaying;
}

} // namespace zentik
