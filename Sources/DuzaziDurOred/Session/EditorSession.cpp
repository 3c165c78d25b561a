/*
 * Owns the editor's state and the services around it, and turns calls from the window into calls
 * of free functions grouped by area. Reads go straight to state_. Functions that alter state
 * outside the document receive state_ itself, while document edits go through changes_, which is
 * built on the same state_ and also handles undo steps, saving and postponed Git tracking. A
 * function given *state_ together with changes_ reads the first and edits through the second.
 * Which of these a call receives therefore shows what it can affect.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/Areas/ActiveDocumentFile.hpp"
#include "DuzaziDurOred/Session/Areas/AnimationEffectActions.hpp"
#include "DuzaziDurOred/Session/Areas/AnimationPreviewPlayback.hpp"
#include "DuzaziDurOred/Session/Areas/CanvasMoveActions.hpp"
#include "DuzaziDurOred/Session/Areas/CommentActions.hpp"
#include "DuzaziDurOred/Session/Areas/ComponentActions.hpp"
#include "DuzaziDurOred/Session/Areas/CreationDefaults.hpp"
#include "DuzaziDurOred/Session/Areas/CreationToolActions.hpp"
#include "DuzaziDurOred/Session/Areas/DeletionActions.hpp"
#include "DuzaziDurOred/Session/Areas/DuplicationActions.hpp"
#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"
#include "DuzaziDurOred/Session/Areas/ImageImportActions.hpp"
#include "DuzaziDurOred/Session/Areas/LayerDropActions.hpp"
#include "DuzaziDurOred/Session/Areas/LayerOrderActions.hpp"
#include "DuzaziDurOred/Session/Areas/PlaybackRuntimes.hpp"
#include "DuzaziDurOred/Session/Areas/PropertyActions.hpp"
#include "DuzaziDurOred/Session/Areas/PrototypeLinkActions.hpp"
#include "DuzaziDurOred/Session/Areas/SelectionFocus.hpp"
#include "DuzaziDurOred/Session/Areas/TerminalTabActions.hpp"
#include "DuzaziDurOred/Session/Areas/WelcomeGallery.hpp"
#include "DuzaziDurOred/Session/Areas/WorkspaceBannerActions.hpp"
#include "DuzaziDurOred/Session/Areas/WorkspaceOpening.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/ChromePanelQueries.hpp"
#include "DuzaziDurOred/Session/Rules/CommentQueries.hpp"
#include "DuzaziDurOred/Session/Rules/ComponentQueries.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolQueries.hpp"
#include "DuzaziDurOred/Session/Rules/DeletionQueries.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentLayerTree.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/InPlaceTextTarget.hpp"
#include "DuzaziDurOred/Session/Rules/LayerEditPermissions.hpp"
#include "DuzaziDurOred/Session/Rules/NewWorkTabAvailability.hpp"
#include "DuzaziDurOred/Session/Rules/NodeLookups.hpp"
#include "DuzaziDurOred/Session/Rules/PrototypeSummaries.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include "DesignCommands/NodePropertyCommands.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"

#include <algorithm>

namespace zentik {

namespace {

// Metadata for a session that starts from bootstrap content instead of a loaded project.
ZentikProjectMetadata initialProjectMetadata(const std::string& title) {
    ZentikProjectMetadata metadata;
    metadata.title = title;
    metadata.kind = ZentikProjectKind::document;
    // The field takes the persistence module's schema version, so it moves whenever that constant
    // does.
    metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    return metadata;
}

// The bootstrap's content as it is, on its first page, with the recent items and the installer's status.
EditorState initialState(EditorBootstrapState& bootstrap, const std::optional<NodeID>& firstPage,
                         const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller) {
    // The bootstrap comes by non-const reference because the layout and render commands are moved
    // out of it; the title and document must survive for later readers.
    EditorState state;
    state.view.title = bootstrap.title;
    // Copied, not moved: the constructor still moves bootstrap.document into changes_ after this
    // function has returned.
    state.view.document = bootstrap.document;
    state.view.resolvedLayout = std::move(bootstrap.resolvedLayout);
    state.view.renderCommands = std::move(bootstrap.renderCommands);
    state.view.viewportSize = bootstrap.viewportSize;
    // Reads the title a second time, which is why the assignment to view.title above must not move
    // it.
    state.view.activeProjectMetadata = initialProjectMetadata(bootstrap.title);
    state.focus.activePageId = firstPage;
    state.connection.recentItems = recentStore.load();
    state.connection.cliStatus = cliInstaller.status();
    state.chrome.creationOptionsByTool = EditorSession::defaultCreationOptionsByTool();
    // The timeline keeps a page id of its own. It starts equal to the focused page, so this line
    // has to follow the one that sets the focus; both are empty when there is no first page.
    state.animationTimeline.activePageId = state.focus.activePageId;
    return state;
}

} // namespace

EditorSession::EditorSession(EditorBootstrapState bootstrap,
                             std::optional<std::filesystem::path> examplesRootURL,
                             ZentikWorkspaceService workspaceService, ZentikRecentStore recentStore,
                             ZentikCLIInstaller cliInstaller, UUIDTextSource uuidTextSource)
    : workspaceService_(workspaceService), recentStore_(std::move(recentStore)),
      cliInstaller_(std::move(cliInstaller)), uuidTextSource_(std::move(uuidTextSource)),
      state_(initialState(bootstrap, firstPageOf(bootstrap.document), recentStore_, cliInstaller_)),
      changes_(state_, std::move(bootstrap.document), workspaceService_) {
    // Without an examples folder the constructor sets no library and reads no examples, and the
    // welcome gallery keeps its default state.
    if (!examplesRootURL) {
        return;
    }
    static constexpr const char* manifestFileName = "manifest.json";
    // The lambda moves the path out of the constructor's own parameter, so it can do its work
    // once, and nothing after this statement may read examplesRootURL.
    state_.applyGallery(edited(state_->gallery, [&examplesRootURL](EditorGallery& gallery) {
        gallery.exampleLibrary =
            ZentikExampleLibrary{std::move(*examplesRootURL), manifestFileName, ZentikProjectCodec()};
    }));
    // Must follow the edit above: the reload is handed nothing but state_, so the library can
    // reach it from there alone.
    reloadExampleGallery();
    // A separate edit, because the decision depends on the items the reload left behind. With an
    // empty list the gallery stays closed, so the user is not met by an empty welcome page.
    state_.applyGallery(edited(state_->gallery, [](EditorGallery& gallery) {
        gallery.isWelcomeGalleryPresented = !gallery.exampleGalleryItems.empty();
    }));
}

// Defaulted here, so the members' destructors are generated in this file with its includes in
// sight. Members are destroyed in reverse order of declaration; changes_ must go before the state_
// it was built on.
EditorSession::~EditorSession() = default;

EditorSessionObservation EditorSession::observe(EditorSessionObserver callback) {
    // Observers attach to state_, the object the area functions write through, so a change made by
    // a free function needs no extra notice from the session.
    return state_.observe(std::move(callback));
}

// ----- Stored fields and services -----

const std::string& EditorSession::title() const noexcept {
    // Returns a reference into the current state, as do the other reference accessors in this
    // section. A caller that needs the value across a later change has to copy it.
    return state_->view.title;
}
const DesignDocument& EditorSession::document() const noexcept {
    return state_->view.document;
}
const ResolvedLayout& EditorSession::resolvedLayout() const noexcept {
    // Dereferenced without a check, so the view must hold a layout from construction on. The first
    // one comes from the bootstrap, whose creator has to provide it.
    return *state_->view.resolvedLayout;
}
const std::vector<RenderCommand>& EditorSession::renderCommands() const noexcept {
    // Same precondition as the layout: the bootstrap must bring render commands, even if the list
    // is empty.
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
bool EditorSession::canUndo() const noexcept {
    // A flag stored in the view, not a question to the history, so whoever changes the history
    // must also update the view.
    return state_->view.canUndo;
}
bool EditorSession::canRedo() const noexcept {
    return state_->view.canRedo;
}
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
const std::optional<std::string>& EditorSession::exampleGalleryError() const noexcept {
    return state_->gallery.exampleGalleryError;
}
bool EditorSession::isWelcomeGalleryPresented() const noexcept {
    return state_->gallery.isWelcomeGalleryPresented;
}
const std::optional<ZentikWorkspace>& EditorSession::workspace() const noexcept {
    return state_->connection.workspace;
}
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
const std::optional<ZentikExternalDocumentState>& EditorSession::activeDocumentFileState() const noexcept {
    return state_->connection.activeDocumentFileState;
}
const std::optional<std::string>& EditorSession::activeDocumentReloadError() const noexcept {
    return state_->connection.activeDocumentReloadError;
}
const std::optional<std::string>& EditorSession::activeDocumentSaveError() const noexcept {
    return state_->connection.activeDocumentSaveError;
}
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
const std::vector<DesignAnimation>& EditorSession::animations() const noexcept {
    return state_->stores.animations;
}
const PrototypeStore& EditorSession::prototypes() const noexcept {
    return state_->stores.prototypes;
}
const ComponentStore& EditorSession::components() const noexcept {
    return state_->stores.components;
}
const std::set<EditorTool>& EditorSession::stickyCreationTools() const noexcept {
    return state_->chrome.stickyCreationTools;
}
const std::map<EditorTool, EditorCreationOptions>& EditorSession::creationOptionsByTool() const noexcept {
    return state_->chrome.creationOptionsByTool;
}
const AnimationTimelineState& EditorSession::animationTimeline() const noexcept {
    // Its activePageId stands beside the one in the focus part; code that changes the page has to
    // keep the two in step.
    return state_->animationTimeline;
}
const ZentikWorkspaceService& EditorSession::workspaceService() const noexcept {
    return workspaceService_;
}
const ZentikRecentStore& EditorSession::recentStore() const noexcept {
    return recentStore_;
}
const ZentikCLIInstaller& EditorSession::cliInstaller() const noexcept {
    return cliInstaller_;
}

// ----- Construction defaults -----

const std::map<EditorTool, EditorCreationOptions>& EditorSession::defaultCreationOptionsByTool() {
    // The zentik:: qualifier matters in forwarders like this one. Without it, name lookup finds
    // the member first and the function would call itself without end.
    return zentik::defaultCreationOptionsByTool();
}

// ----- Welcome gallery -----

std::filesystem::path EditorSession::defaultExamplesRootURL() {
    return zentik::defaultExamplesRootURL();
}
void EditorSession::reloadExampleGallery() {
    zentik::reloadExampleGallery(state_);
}
void EditorSession::showWelcomeGallery() {
    zentik::showWelcomeGallery(state_);
}
void EditorSession::hideWelcomeGallery() {
    zentik::hideWelcomeGallery(state_);
}

// ----- Tools, workspace modes, theme and panels -----

void EditorSession::switchTool(EditorTool tool) {
    zentik::switchTool(state_, tool);
}
void EditorSession::switchWorkspace(EditorWorkspaceMode mode) {
    zentik::switchWorkspace(state_, mode);
}
void EditorSession::setThemePreference(EditorThemePreference theme) {
    zentik::setThemePreference(state_, theme);
}
void EditorSession::togglePanel(EditorChromePanel panel) {
    zentik::togglePanel(state_, panel);
}
void EditorSession::setPanel(EditorChromePanel panel, bool isCollapsed) {
    zentik::setPanel(state_, panel, isCollapsed);
}
bool EditorSession::isPanelCollapsed(EditorChromePanel panel) const {
    // Const queries receive *state_, the plain state, and not the handle that can apply changes.
    return zentik::isPanelCollapsed(*state_, panel);
}
double EditorSession::panelWidth(EditorChromePanel panel) const {
    return zentik::panelWidth(*state_, panel);
}
void EditorSession::setPanelWidth(EditorChromePanel panel, double width) {
    zentik::setPanelWidth(state_, panel, width);
}
EditorResolvedPanelWidths EditorSession::resolvedPanelWidths(double totalWidth) const {
    // The total width comes from the caller on each call, so the result holds for that width and
    // must be asked for again after the window is resized.
    return zentik::resolvedPanelWidths(*state_, totalWidth);
}
void EditorSession::setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth) {
    // Both widths arrive with the total they were measured against, so one call describes the
    // whole split.
    zentik::setResolvedPanelWidths(state_, totalWidth, leftWidth, rightWidth);
}
void EditorSession::setPanelRatios(double leftRatio, double rightRatio) {
    zentik::setPanelRatios(state_, leftRatio, rightRatio);
}
void EditorSession::setProjectPanelTab(EditorProjectPanelTab tab) {
    zentik::setProjectPanelTab(state_, tab);
}
void EditorSession::setWorkPanelTab(EditorWorkPanelTab tab) {
    zentik::setWorkPanelTab(state_, tab);
}
void EditorSession::focusWorkspaceArea(EditorWorkspaceArea area) {
    zentik::focusWorkspaceArea(state_, area);
}

// ----- Layer tree and page list -----

std::vector<LayerTreeItem> EditorSession::layerTree() const {
    // Depends on the document alone; selection and active page play no part. The items are
    // returned by value and stay as they are when the document changes later.
    return zentik::layerTree(state_->view.document);
}
std::vector<LayerTreeItem> EditorSession::pageItems() const {
    return zentik::pageItems(state_->view.document);
}

// ----- Loading -----

void EditorSession::load(ZentikProject project) {
    // Loading goes through changes_ like an edit does, so the document has one way in. The project
    // is moved and the caller's object must not be read afterwards.
    changes_.load(std::move(project));
}

// ----- Opening workspaces, documents and examples -----

void EditorSession::completeGitTracking() {
    // Does in one call what takePendingGitTracking, startGitTracking and applyGitTrackingStart do
    // in sequence, for a caller with no need to separate the steps.
    changes_.completeGitTracking();
}
bool EditorSession::hasPendingGitTracking() const noexcept {
    // Asks without taking, so the postponed work is still there for whichever call completes it.
    return changes_.workspaceTracking().hasPendingGitTracking();
}
std::optional<std::filesystem::path> EditorSession::takePendingGitTracking() {
    // First of the three steps. An empty result means no tracking waits and the other two have
    // nothing to do; otherwise the path is the root to pass to both.
    return changes_.takePendingGitTracking();
}
std::optional<ZentikGitTrackingIssue>
EditorSession::startGitTracking(const std::filesystem::path& rootURL) const {
    // Second step. It uses the workspace service and a bounded lock wait and touches neither
    // state_ nor changes_, so the step that may block is kept apart from those that alter the
    // session. No issue in the result means there is nothing to report.
    return workspaceService_.prepareGitTrackingUnderLock(rootURL, editorLockTimeout);
}
void EditorSession::applyGitTrackingStart(const std::filesystem::path& rootURL,
                                          std::optional<ZentikGitTrackingIssue> issue) {
    // Last step, and the one that changes the session. The root is passed again so that the issue
    // stays tied to the folder it was found in, even if another workspace was opened in between.
    changes_.applyGitTrackingStart(rootURL, std::move(issue));
}
void EditorSession::createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL) {
    // state_ converts to the writer type the function declares, here one for the chrome,
    // connection, gallery and terminals parts. To let the function write another part, that type
    // has to be widened first.
    zentik::createWorkspaceProject(state_, changes_, workspaceService_, recentStore_, cliInstaller_,
                                   uuidTextSource_, name, parentURL);
}
void EditorSession::openWorkspace(const std::filesystem::path& rootURL, GitTrackingCheck check) {
    // The empty optional stands for the requested project file: none is named, so the workspace's
    // preferred document is loaded.
    zentik::openWorkspace(state_, changes_, workspaceService_, recentStore_, cliInstaller_, uuidTextSource_,
                          rootURL, std::nullopt, check);
}
void EditorSession::openWorkspaceDocument(const std::filesystem::path& documentURL, GitTrackingCheck check) {
    zentik::openWorkspaceDocument(state_, changes_, workspaceService_, recentStore_, cliInstaller_,
                                  uuidTextSource_, documentURL, check);
}
void EditorSession::openZentikFile(const std::filesystem::path& url) {
    // Unlike the workspace openings, this one receives no UUID source, CLI installer or Git check,
    // so it has no source of ids for a new terminal.
    zentik::openZentikFile(state_, changes_, workspaceService_, recentStore_, url);
}
void EditorSession::openExample(const CanonicalText& id) {
    // The recent store is not passed either, so opening an example has no store to record it in.
    zentik::openExample(state_, changes_, workspaceService_, id);
}

// ----- The road of every document change -----

void EditorSession::dispatch(const EditorCommand& command) {
    // A single command and a whole transaction both end in changes_, so they share its handling of
    // history and saving.
    changes_.dispatch(command);
}
void EditorSession::dispatch(const Transaction& transaction) {
    changes_.dispatch(transaction);
}
void EditorSession::undo() {
    // Undo and redo are one operation with a direction, which keeps their handling alike.
    changes_.stepHistory(HistoryDirection::undo);
}
void EditorSession::redo() {
    changes_.stepHistory(HistoryDirection::redo);
}
void EditorSession::renameSelectedNode(std::string_view name) {
    // The id is copied out of the selection first, because the rename may replace the state it
    // came from. With no primary node nothing is dispatched.
    if (const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId()) {
        renameNode(*primary, name);
    }
}
void EditorSession::renameNode(const NodeID& id, std::string_view name) {
    // The command gets its own string, since the view may refer to a buffer the caller soon
    // reuses. Whether the node exists is not checked here; that is left to the dispatch.
    dispatch(RenameNodeCommand(id, std::string(name)));
}

// ----- Banners -----

void EditorSession::refreshCLIStatus() {
    // The status is a stored copy of what the installer reported. It was first read at
    // construction and goes stale until this is called.
    zentik::refreshCLIStatus(state_, cliInstaller_);
}
void EditorSession::installCLIForCurrentUser() {
    zentik::installCLIForCurrentUser(state_, cliInstaller_);
}
void EditorSession::applyPendingAgentGuidanceUpdate() {
    // Runs on state_ and the workspace service without changes_, so accepting the guidance is not
    // a document edit and adds no undo step.
    zentik::applyPendingAgentGuidanceUpdate(state_, workspaceService_);
}
void EditorSession::dismissPendingAgentGuidanceUpdate() {
    // Receives state_ and no service: the banner goes, with no means here of writing the guidance.
    zentik::dismissPendingAgentGuidanceUpdate(state_);
}
void EditorSession::repairGitTracking() {
    // changes_ takes part because it holds the tracking that an opening postponed, which has to
    // run before the repair.
    zentik::repairGitTracking(state_, changes_, workspaceService_);
}
void EditorSession::dismissGitTrackingIssue() {
    zentik::dismissGitTrackingIssue(state_);
}
void EditorSession::dismissDocumentRecoveryMessage() {
    zentik::dismissDocumentRecoveryMessage(state_);
}

// ----- Workspace files and changes made on disk by other programs -----

void EditorSession::refreshWorkspaceFiles() {
    zentik::refreshWorkspaceFiles(state_, workspaceService_);
}
bool EditorSession::detectActiveDocumentExternalChange() {
    // Detecting and reloading are separate calls. This one is not handed the workspace service and
    // answers with a flag; reloadActiveWorkspaceDocumentIfNeeded is the one that brings in the new
    // content.
    return zentik::detectActiveDocumentExternalChange(state_, changes_);
}
void EditorSession::persistPendingDocumentChanges() {
    changes_.persistPendingDocumentChanges();
}
void EditorSession::saveBeforeClosing(std::chrono::milliseconds lockWait) {
    // The caller sets how long closing may wait for the file lock, so a lock held by another
    // program need not keep the window open.
    changes_.saveBeforeClosing(lockWait);
}
std::optional<std::filesystem::path> EditorSession::keepUnsavedEditsBeforeClosing() {
    // An empty result means there is no kept file to tell the user about.
    return changes_.keepUnsavedEditsBeforeClosing();
}
void EditorSession::keepUnsavedEditsAt(const std::filesystem::path& fileURL) {
    changes_.keepUnsavedEditsAt(fileURL);
}
bool EditorSession::isWritingDocument() const noexcept {
    return changes_.isWriting();
}
void EditorSession::useDocumentWriter(std::unique_ptr<DocumentWriter> writer) {
    // Ownership passes to changes_, so the caller must not rely on a pointer to the writer that it
    // kept for itself.
    changes_.useDocumentWriter(std::move(writer));
}
void EditorSession::applyFinishedDocumentWrites() {
    // No other session method calls this, so the owner of the session has to, or results of
    // finished writes may wait before they show in the state.
    changes_.applyFinishedDocumentWrites();
}
void EditorSession::finishDocumentWrites() {
    changes_.finishDocumentWrites();
}
bool EditorSession::reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges) {
    // The caller decides whether unsaved local edits may be lost. Pass true only after the user
    // has agreed, since the reload replaces the document in memory.
    return zentik::reloadActiveWorkspaceDocumentIfNeeded(state_, changes_, workspaceService_,
                                                         allowDiscardingLocalChanges);
}

// ----- Work tabs and terminal records -----

bool EditorSession::isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const {
    return zentik::isNewWorkTabActionEnabled(*state_, action);
}
void EditorSession::performNewWorkTabAction(EditorNewWorkTabAction action) {
    // Ids for new terminals are drawn from the source given at construction, so a fixed source
    // makes them predictable.
    zentik::performNewWorkTabAction(state_, action, uuidTextSource_);
}
EditorTerminalTab EditorSession::createTerminalTab(const std::optional<std::filesystem::path>& cwdURL) {
    // Returns a copy of the record. Later renames or a close act on the entry in the state, so use
    // its id to refer to the tab.
    return zentik::createTerminalTab(state_, cwdURL, uuidTextSource_);
}
void EditorSession::ensureWorkspaceTerminalIsVisible() {
    // Needs the id source because making a terminal visible may first mean creating one.
    zentik::ensureWorkspaceTerminalIsVisible(state_, uuidTextSource_);
}
void EditorSession::focusTerminalTab(const CanonicalText& id) {
    zentik::focusTerminalTab(state_, id);
}
void EditorSession::renameTerminalTab(const CanonicalText& id, std::string_view title) {
    zentik::renameTerminalTab(state_, id, title);
}
void EditorSession::closeTerminalTab(const CanonicalText& id) {
    zentik::closeTerminalTab(state_, id);
}

// ----- Selection and page focus -----

void EditorSession::select(const std::optional<NodeID>& id) {
    // Selecting works on state_ without changes_, so it is no document edit and undo does not step
    // through it.
    zentik::select(state_, id);
}
void EditorSession::select(const std::vector<NodeID>& ids) {
    zentik::select(state_, ids);
}
void EditorSession::toggleSelection(const NodeID& id) {
    zentik::toggleSelection(state_, id);
}
void EditorSession::selectComment(const CommentID& id) {
    zentik::selectComment(state_, id);
}
void EditorSession::focusPage(const NodeID& id) {
    // As with selection, page focus is session state: moving between pages leaves the document
    // alone.
    zentik::focusPage(state_, id);
}
void EditorSession::focusNextPage() {
    zentik::focusNextPage(state_);
}
void EditorSession::focusPreviousPage() {
    zentik::focusPreviousPage(state_);
}

// ----- Permissions -----

bool EditorSession::isCommentModeActive() const noexcept {
    // Derived from the active tool, with no flag of its own that could disagree with it.
    return state_->chrome.activeTool == EditorTool::comment;
}
std::optional<DesignNode> EditorSession::selectedNode() const {
    // A copy of the node, so it stays usable after the document changes but does not follow those
    // changes.
    return zentik::selectedNode(*state_);
}
bool EditorSession::canDeleteNode(const NodeID& id) const {
    return zentik::canDeleteNode(*state_, id);
}
bool EditorSession::canDeletePage(const NodeID& id) const {
    return zentik::canDeletePage(*state_, id);
}
bool EditorSession::canDeleteSelection() const {
    return zentik::canDeleteSelection(*state_);
}
bool EditorSession::canReorderSelection() const {
    return zentik::canReorderSelection(*state_);
}
bool EditorSession::canBatchEditSelection() const {
    return zentik::canBatchEditSelection(*state_);
}

// ----- Animation and prototype summaries -----

std::vector<EditorAnimationSummary> EditorSession::animationSummariesForActivePage() const {
    // Summaries are built from the state and returned by value; keep an animation's id, not its
    // summary, to refer to it after an edit.
    return zentik::animationSummariesForActivePage(*state_);
}
std::optional<DesignAnimation> EditorSession::selectedAnimation() const {
    return zentik::selectedAnimation(*state_);
}
std::optional<EditorAnimationSummary> EditorSession::selectedAnimationSummary() const {
    return zentik::selectedAnimationSummary(*state_);
}
std::vector<EditorAnimationSummary> EditorSession::selectedNodeAnimationSummaries() const {
    return zentik::selectedNodeAnimationSummaries(*state_);
}
std::int64_t EditorSession::selectedAnimatableNodeCount() const {
    return zentik::selectedAnimatableNodeCount(*state_);
}
double EditorSession::animationPreviewTime() const noexcept {
    // The preview time is the timeline's scrub position, so dragging the scrubber and playing the
    // preview share one value.
    return state_->animationTimeline.scrubTime;
}
bool EditorSession::isAnimationPreviewPlaying() const noexcept {
    return state_->animationTimeline.isPlaying;
}
double EditorSession::animationPreviewDuration() const {
    return zentik::animationPreviewDuration(*state_);
}
std::map<NodeID, EditorResolvedAnimationPreview> EditorSession::animationPreviewValuesByNodeId() const {
    // The call is const, so the animated values are not written into the document's nodes. The
    // caller lays them over the nodes while drawing, and stopping the preview needs no restoring.
    return zentik::animationPreviewValuesByNodeId(*state_);
}
PrototypeFlow EditorSession::activePrototypeFlow() const {
    // The result is not optional, so a caller gets a flow object even when the page has no
    // connections.
    return zentik::activePrototypeFlow(*state_);
}
std::vector<EditorPrototypeConnectionSummary> EditorSession::prototypeConnectionsForActivePage() const {
    return zentik::prototypeConnectionsForActivePage(*state_);
}
std::optional<EditorPrototypeConnectionSummary> EditorSession::selectedPrototypeConnectionSummary() const {
    return zentik::selectedPrototypeConnectionSummary(*state_);
}

// ----- Duplicating, deleting and ordering -----

void EditorSession::duplicateSelection() {
    // Copies take the first free id: duplicating "card" gives "card-copy", and doing so again
    // gives "card-copy-2".
    zentik::duplicateSelection(state_, changes_);
}
std::optional<NodeID> EditorSession::duplicateNode(const NodeID& id, Point offset) {
    // Optional because a copy may be impossible: duplicateNodeEdit yields no edit for an unknown
    // id, a page, a locked node or a node its parent does not list.
    return zentik::duplicateNode(state_, changes_, id, offset);
}
void EditorSession::deleteSelection() {
    // Gets state_ and not *state_, so it can also write parts outside the document, such as a
    // selection that names removed nodes.
    zentik::deleteSelection(state_, changes_);
}
void EditorSession::deletePage(const NodeID& pageId) {
    zentik::deletePage(state_, changes_, pageId);
}
void EditorSession::deleteNode(const NodeID& id) {
    zentik::deleteNode(state_, changes_, id);
}
std::vector<NodeID> EditorSession::ancestorIds(const NodeID& id, bool includingPage) const {
    return zentik::ancestorIds(*state_, id, includingPage);
}
void EditorSession::reorderSelection(LayerOrderAction action) {
    // Gets *state_ for reading, so the new order can leave through changes_ alone and the
    // selection stays as it was.
    zentik::reorderSelection(*state_, changes_, action);
}
void EditorSession::reorderNode(const NodeID& id, LayerOrderAction action) {
    zentik::reorderNode(*state_, changes_, id, action);
}
void EditorSession::moveLayer(const NodeID& id, std::int64_t steps) {
    // A signed distance from the layer's present place, so 0 asks for no move.
    zentik::moveLayer(*state_, changes_, id, steps);
}
void EditorSession::movePage(const NodeID& pageId, std::int64_t steps) {
    zentik::movePage(state_, changes_, pageId, steps);
}
void EditorSession::movePageToIndex(const NodeID& pageId, std::int64_t index) {
    // Names the target place itself, whereas movePage counts from the present one. Callers must
    // not mix the two: 2 is a place here and a distance there.
    zentik::movePageToIndex(state_, changes_, pageId, index);
}

// ----- Property edits and layer drop -----

std::optional<NodeID> EditorSession::editableTextNode(Point point) const {
    // Empty when no text at the point can be edited, so the caller can start in-place editing on
    // the result without a second check.
    return zentik::editableTextNode(*state_, point);
}
bool EditorSession::canDropLayer(const NodeID& draggedId, const NodeID& targetId,
                                 LayerDropPlacement placement) const {
    // Takes the same three arguments as dropLayer, so a drag can ask while hovering and then drop
    // with the values it tested.
    return zentik::canDropLayer(*state_, draggedId, targetId, placement);
}
void EditorSession::dropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement) {
    zentik::dropLayer(state_, changes_, draggedId, targetId, placement);
}
void EditorSession::updateSelectedText(std::string_view text) {
    // The versions for the selection need *state_ to find their node; those that take an id can
    // also be used for a node that is not selected.
    zentik::updateSelectedText(*state_, changes_, text);
}
void EditorSession::updateText(const NodeID& id, std::string_view text) {
    zentik::updateText(*state_, changes_, id, text);
}
void EditorSession::updateSelectedStyle(const StyleProperties& style) {
    zentik::updateSelectedStyle(*state_, changes_, style);
}
void EditorSession::replaceSelectedImageAsset(const AssetID& assetId) {
    zentik::replaceSelectedImageAsset(*state_, changes_, assetId);
}
void EditorSession::updateSelectedImageContentMode(ImageContentMode contentMode) {
    zentik::updateSelectedImageContentMode(*state_, changes_, contentMode);
}
void EditorSession::updateSelectedImageTransform(const ImageTransform& transform) {
    zentik::updateSelectedImageTransform(*state_, changes_, transform);
}
void EditorSession::updateImageTransform(const NodeID& id, const ImageTransform& transform) {
    // Works by id without the session's state, so the selection has no influence on which image is
    // changed.
    zentik::updateImageTransform(changes_, id, transform);
}
void EditorSession::updateSelectedLayout(const LayoutProperties& layout) {
    zentik::updateSelectedLayout(*state_, changes_, layout);
}
void EditorSession::updateSelectedConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical) {
    zentik::updateSelectedConstraints(*state_, changes_, horizontal, vertical);
}
void EditorSession::alignSelection(AlignEdge edge) {
    zentik::alignSelection(*state_, changes_, edge);
}
void EditorSession::distributeSelection(DistributeAxis axis) {
    zentik::distributeSelection(*state_, changes_, axis);
}
void EditorSession::setNodeHidden(const NodeID& id, bool isHidden) {
    // Addressed by id alone, so a layer list can hide a row without selecting it first.
    zentik::setNodeHidden(changes_, id, isHidden);
}
void EditorSession::setNodeLocked(const NodeID& id, bool isLocked) {
    zentik::setNodeLocked(changes_, id, isLocked);
}
void EditorSession::setSelectionHidden(bool isHidden) {
    // Reads the selection and sets one given value for it; it does not flip each node, so a mixed
    // selection ends up uniform.
    zentik::setSelectionHidden(*state_, changes_, isHidden);
}
void EditorSession::setSelectionLocked(bool isLocked) {
    zentik::setSelectionLocked(*state_, changes_, isLocked);
}

// ----- Comments -----

DesignComment EditorSession::createComment(const CommentAnchor& anchor, std::string_view body) {
    // Times come from the workspace service's clock and not from the system directly, so a service
    // with a fixed clock gives repeatable comments.
    return zentik::createComment(state_, changes_, workspaceService_.clock(), anchor, body);
}
DesignComment EditorSession::createComment(Point point, std::string_view body) {
    return zentik::createComment(state_, changes_, workspaceService_.clock(), point, body);
}
DesignComment EditorSession::createCommentOnSelectedNode(std::string_view body) {
    // The result is not optional, so it cannot express that no node is selected; check
    // selectedNode before calling.
    return zentik::createCommentOnSelectedNode(state_, changes_, workspaceService_.clock(), body);
}
void EditorSession::setCommentStatus(const CommentID& id, CommentStatus status) {
    zentik::setCommentStatus(*state_, changes_, workspaceService_.clock(), id, status);
}
void EditorSession::updateCommentBody(const CommentID& id, std::string_view body) {
    // Receives no clock, unlike creation, replies and status changes, so editing the text brings
    // in no new time.
    zentik::updateCommentBody(*state_, changes_, id, body);
}
CommentReply EditorSession::addCommentReply(const CommentID& id, std::string_view body,
                                            std::optional<std::string> author) {
    // The author may be empty; it is passed on as it is, and the choice of a fallback is not made
    // here.
    return zentik::addCommentReply(*state_, changes_, workspaceService_.clock(), id, body, std::move(author));
}
void EditorSession::deleteCommentReply(const CommentID& id, const CanonicalText& replyId) {
    zentik::deleteCommentReply(changes_, id, replyId);
}
void EditorSession::deleteComment(const CommentID& id) {
    zentik::deleteComment(changes_, id);
}
ZentikCommentLLMContext EditorSession::exportCommentContextForLLM(const CommentID& id) const {
    // A const read that returns the context as a value, so exporting leaves the comment and its
    // status unchanged.
    return zentik::exportCommentContextForLLM(*state_, id);
}

// ----- Creation tools, canvas move and resize -----

void EditorSession::setCreationOptions(EditorCreationOptions options, EditorTool tool) {
    zentik::setCreationOptions(state_, std::move(options), tool);
}
void EditorSession::setStickyCreation(bool isSticky, EditorTool tool) {
    zentik::setStickyCreation(state_, isSticky, tool);
}
std::optional<NodeID> EditorSession::performActiveTool(Point point) {
    // A click is a drag of no length: a click at (40, 25) goes in as both from and to, with
    // default modifier keys.
    return performActiveTool(point, point, CanvasModifierKeys());
}
std::optional<NodeID> EditorSession::performActiveTool(Point from, Point to, CanvasModifierKeys modifiers) {
    // Comments are tried first because they need the service's clock, which the general tool
    // function is not given. An anchor means this gesture places a comment.
    if (const std::optional<CommentAnchor> anchor = commentToolAnchor(*state_, from, to)) {
        createComment(*anchor, creationCommentBody);
        // A comment is not a node, so there is no id to return; callers must not read an empty
        // result as proof that nothing was created.
        return std::nullopt;
    }
    return zentik::performActiveTool(state_, changes_, from, to, modifiers);
}
void EditorSession::moveNodeOnCanvas(const NodeID& id, Point from, Point to) {
    // The commit has to follow the same snapping and bounding rules as the live preview,
    // shouldSnapMove and boundedMoveDelta, or the node would jump when the pointer is released.
    zentik::moveNodeOnCanvas(*state_, changes_, id, from, to);
}
void EditorSession::moveNodesOnCanvas(const std::vector<NodeID>& ids, Point from, Point to) {
    // All ids go in one call with one pair of points, so the nodes are moved by the same gesture
    // and not by a series of separate session calls.
    zentik::moveNodesOnCanvas(*state_, changes_, ids, from, to);
}
void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, Point from, Point to) {
    // Takes the pointer's path and leaves the frame to be worked out; the overload below takes a
    // finished frame, for a caller that already has one from its preview.
    zentik::resizeNodeOnCanvas(*state_, changes_, id, handle, from, to);
}
void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, const Rect& frame) {
    zentik::resizeNodeOnCanvas(*state_, changes_, id, handle, frame);
}

// ----- Image import and paste -----

ImageAsset EditorSession::importWorkspaceImage(std::string_view relativePath) {
    return zentik::importWorkspaceImage(state_, changes_, workspaceService_, relativePath);
}
ImageAsset EditorSession::importImageFile(const std::filesystem::path& url) {
    return zentik::importImageFile(state_, changes_, workspaceService_, url);
}
ImageAsset EditorSession::importImageData(std::vector<std::uint8_t> bytes, std::string_view suggestedName,
                                          const std::optional<std::string>& mimeType) {
    // The bytes are moved along, so a large image is not copied on its way in. The caller's vector
    // must not be read after the call.
    return zentik::importImageData(state_, changes_, workspaceService_, std::move(bytes), suggestedName,
                                   mimeType);
}
void EditorSession::pasteText(std::string_view text) {
    zentik::pasteText(state_, changes_, text);
}

// ----- Components and prototype links -----

std::vector<EditorComponentSummary> EditorSession::componentSummaries() const {
    return zentik::componentSummaries(*state_);
}
std::optional<std::string> EditorSession::selectedComponentDefinitionId() const {
    // clonedNodes writes the definition and instance ids into the metadata of the copies when it
    // is given instance markers; a node without such marks has no id to return.
    return zentik::selectedComponentDefinitionId(*state_);
}
std::optional<std::string> EditorSession::selectedComponentInstanceId() const {
    return zentik::selectedComponentInstanceId(*state_);
}
std::optional<EditorComponentSummary>
EditorSession::createComponentFromSelection(const std::optional<std::string>& name) {
    return zentik::createComponentFromSelection(state_, changes_, name);
}
std::optional<NodeID> EditorSession::insertComponentInstance(const CanonicalText& definitionId,
                                                             std::optional<Point> at) {
    // With no point given, the function has to choose the place itself.
    return zentik::insertComponentInstance(state_, changes_, definitionId, at);
}
void EditorSession::detachSelectedComponentInstance() {
    zentik::detachSelectedComponentInstance(*state_, changes_);
}
void EditorSession::detachComponentInstance(const NodeID& id) {
    zentik::detachComponentInstance(*state_, changes_, id);
}
std::optional<EditorPrototypeConnectionSummary>
EditorSession::setPrototypeLinkForSelection(const NodeID& targetPageId, PrototypeTransition transition) {
    // The link starts from the selection, so the result can be empty; the target page id is taken
    // as given and not checked here.
    return zentik::setPrototypeLinkForSelection(state_, changes_, targetPageId, transition);
}
void EditorSession::deletePrototypeLinkForSelection() {
    zentik::deletePrototypeLinkForSelection(state_, changes_);
}

// ----- Animation effects and the animation preview -----

void EditorSession::setAnimationPreviewTime(double time) {
    // The preview calls take state_ without changes_, so scrubbing and playing add no undo steps
    // and cause no save.
    zentik::setAnimationPreviewTime(state_, time);
}
void EditorSession::restartAnimationPreview() {
    zentik::restartAnimationPreview(state_);
}
void EditorSession::toggleAnimationPreviewPlayback() {
    zentik::toggleAnimationPreviewPlayback(state_);
}
void EditorSession::advanceAnimationPreview(double elapsed) {
    // The session runs no timer here. The caller passes the time since its last call, so the
    // preview moves no faster than it is driven.
    zentik::advanceAnimationPreview(state_, elapsed);
}
std::optional<EditorAnimationSummary>
EditorSession::addAnimationEffectToSelection(AnimationEffectKind effect, AnimationEffectPlacement placement) {
    // The result is optional: with nothing suitable selected there is no animation to describe.
    return zentik::addAnimationEffectToSelection(state_, changes_, effect, placement);
}
std::optional<EditorAnimationSummary> EditorSession::addFadeInAnimationToSelection() {
    return zentik::addFadeInAnimationToSelection(state_, changes_);
}
void EditorSession::deleteSelectedAnimation() {
    zentik::deleteSelectedAnimation(state_, changes_);
}
void EditorSession::selectAnimation(std::optional<AnimationID> id) {
    // An empty id is a valid argument and means that no animation is selected.
    zentik::selectAnimation(state_, std::move(id));
}
void EditorSession::updateSelectedAnimationTiming(std::optional<double> delay,
                                                  std::optional<double> duration) {
    // The two values are separate optionals, so a caller can change the delay and leave the
    // duration empty, or the reverse.
    zentik::updateSelectedAnimationTiming(state_, changes_, delay, duration);
}
void EditorSession::updateSelectedAnimationEasing(const AnimationEasing& easing) {
    zentik::updateSelectedAnimationEasing(state_, changes_, easing);
}
void EditorSession::previewSelectedAnimationEasing(const std::optional<AnimationEasing>& easing) {
    // Shows an easing without changes_, so dragging a curve leaves no trace in the history. The
    // optional lets a caller withdraw the trial value.
    zentik::previewSelectedAnimationEasing(state_, easing);
}
void EditorSession::commitSelectedAnimationEasing(const AnimationEasing& easing) {
    // The end of a drag: this call gets changes_, so the many previews before it come down to one
    // recorded edit.
    zentik::commitSelectedAnimationEasing(state_, changes_, easing);
}
void EditorSession::updateSelectedAnimationTrigger(AnimationTrigger trigger) {
    zentik::updateSelectedAnimationTrigger(state_, changes_, trigger);
}
void EditorSession::reorderSelectedAnimation(std::int64_t step) {
    zentik::reorderSelectedAnimation(state_, changes_, step);
}

// ----- Presentation and prototype preview -----

void EditorSession::startPresentation() {
    // Presentation lives in the playback part of the state; presentationRuntime is empty while
    // none runs. The document is not edited by it.
    zentik::startPresentation(state_);
}
void EditorSession::exitPresentation() {
    zentik::exitPresentation(state_);
}
void EditorSession::showNextPresentationSlide() {
    zentik::showNextPresentationSlide(state_);
}
void EditorSession::advancePresentation(double seconds) {
    // As with the animation preview, time is fed in by the caller, in seconds since the last call.
    zentik::advancePresentation(state_, seconds);
}
void EditorSession::showPreviousPresentationSlide() {
    zentik::showPreviousPresentationSlide(state_);
}
void EditorSession::restartPresentation() {
    zentik::restartPresentation(state_);
}
void EditorSession::startPrototypePreview() {
    zentik::startPrototypePreview(state_);
}
void EditorSession::exitPrototypePreview() {
    zentik::exitPrototypePreview(state_);
}
void EditorSession::tapPrototypePreview(const NodeID& nodeId) {
    // Sends the tap to the preview by node id, so finding the node under the pointer is the
    // caller's task.
    zentik::tapPrototypePreview(state_, nodeId);
}
void EditorSession::goBackInPrototypePreview() {
    zentik::goBackInPrototypePreview(state_);
}
void EditorSession::restartPrototypePreview() {
    zentik::restartPrototypePreview(state_);
}

} // namespace zentik
