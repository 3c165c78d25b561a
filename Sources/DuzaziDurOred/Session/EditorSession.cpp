#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/AnimationPreviewPlayback.hpp"
#include "DuzaziDurOred/Session/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"
#include "DuzaziDurOred/Session/PlaybackRuntimes.hpp"
#include "DuzaziDurOred/Session/PrototypeSummaries.hpp"
#include "DuzaziDurOred/Session/WelcomeGallery.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"

#include <algorithm>

namespace zentik {

namespace {

ZentikProjectMetadata initialProjectMetadata(const std::string& title) {
    ZentikProjectMetadata metadata;
    metadata.title = title;
    metadata.kind = ZentikProjectKind::document;
    metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    return metadata;
}

// The bootstrap's content as it is, on its first page, with the recent items and the installer's status.
EditorState initialState(EditorBootstrapState& bootstrap, const std::optional<NodeID>& firstPage,
                         const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller) {
    EditorState state;
    state.view.title = bootstrap.title;
    state.view.document = bootstrap.document;
    state.view.resolvedLayout = std::move(bootstrap.resolvedLayout);
    state.view.renderCommands = std::move(bootstrap.renderCommands);
    state.view.viewportSize = bootstrap.viewportSize;
    state.view.activeProjectMetadata = initialProjectMetadata(bootstrap.title);
    state.focus.activePageId = firstPage;
    state.connection.recentItems = recentStore.load();
    state.connection.cliStatus = cliInstaller.status();
    state.chrome.creationOptionsByTool = EditorSession::defaultCreationOptionsByTool();
    state.animationTimeline.activePageId = state.focus.activePageId;
    return state;
}

} // namespace

EditorSession::EditorSession(EditorBootstrapState bootstrap,
                             std::optional<std::filesystem::path> examplesRootURL,
                             ZentikWorkspaceService workspaceService, ZentikRecentStore recentStore,
                             ZentikCLIInstaller cliInstaller, UUIDTextSource uuidTextSource)
    : state_(initialState(bootstrap, firstPageOf(bootstrap.document), recentStore, cliInstaller)),
      commandBus_(std::make_unique<CommandBus>(std::move(bootstrap.document))),
      workspaceService_(workspaceService), recentStore_(std::move(recentStore)),
      cliInstaller_(std::move(cliInstaller)), uuidTextSource_(std::move(uuidTextSource)) {
    if (!examplesRootURL) {
        return;
    }
    static constexpr const char* manifestFileName = "manifest.json";
    state_.applyGallery(edited(state_->gallery, [&examplesRootURL](EditorGallery& gallery) {
        gallery.exampleLibrary =
            ZentikExampleLibrary{std::move(*examplesRootURL), manifestFileName, ZentikProjectCodec()};
    }));
    reloadExampleGallery();
    state_.applyGallery(edited(state_->gallery, [](EditorGallery& gallery) {
        gallery.isWelcomeGalleryPresented = !gallery.exampleGalleryItems.empty();
    }));
}

EditorSession::~EditorSession() = default;

EditorSessionObservation EditorSession::observe(EditorSessionObserver callback) {
    return state_.observe(std::move(callback));
}

// ----- Stored fields and services -----

const std::string& EditorSession::title() const noexcept {
    return state_->view.title;
}
const DesignDocument& EditorSession::document() const noexcept {
    return state_->view.document;
}
const ResolvedLayout& EditorSession::resolvedLayout() const noexcept {
    return *state_->view.resolvedLayout;
}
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
bool EditorSession::canUndo() const noexcept {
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

// ----- Layer tree and page list -----

// ----- Loading -----

// ----- Opening workspaces, documents and examples -----

// ----- The road of every document change -----

// ----- Banners -----

// ----- Workspace files and changes made on disk by other programs -----

// ----- Work tabs and terminal records -----

// ----- Selection and page focus -----

// ----- Permissions -----

bool EditorSession::isCommentModeActive() const noexcept {
    return state_->chrome.activeTool == EditorTool::comment;
}

// ----- Animation and prototype summaries -----

std::vector<EditorAnimationSummary> EditorSession::animationSummariesForActivePage() const {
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
    return state_->animationTimeline.scrubTime;
}
bool EditorSession::isAnimationPreviewPlaying() const noexcept {
    return state_->animationTimeline.isPlaying;
}
double EditorSession::animationPreviewDuration() const {
    return zentik::animationPreviewDuration(*state_);
}
std::map<NodeID, EditorResolvedAnimationPreview> EditorSession::animationPreviewValuesByNodeId() const {
    return zentik::animationPreviewValuesByNodeId(*state_);
}
PrototypeFlow EditorSession::activePrototypeFlow() const {
    return zentik::activePrototypeFlow(*state_);
}
std::vector<EditorPrototypeConnectionSummary> EditorSession::prototypeConnectionsForActivePage() const {
    return zentik::prototypeConnectionsForActivePage(*state_);
}
std::optional<EditorPrototypeConnectionSummary> EditorSession::selectedPrototypeConnectionSummary() const {
    return zentik::selectedPrototypeConnectionSummary(*state_);
}

// ----- Duplicating, deleting and ordering -----

// ----- Property edits and layer drop -----

// ----- Comments -----

// ----- Creation tools, canvas move and resize -----

// ----- Image import and paste -----

// ----- Components and prototype links -----

// ----- Animation effects and the animation preview -----

void EditorSession::setAnimationPreviewTime(double time) {
    zentik::setAnimationPreviewTime(state_, time);
}
void EditorSession::restartAnimationPreview() {
    zentik::restartAnimationPreview(state_);
}
void EditorSession::toggleAnimationPreviewPlayback() {
    zentik::toggleAnimationPreviewPlayback(state_);
}
void EditorSession::advanceAnimationPreview(double elapsed) {
    zentik::advanceAnimationPreview(state_, elapsed);
}

// ----- Presentation and prototype preview -----

void EditorSession::startPresentation() {
    zentik::startPresentation(state_);
}
void EditorSession::exitPresentation() {
    zentik::exitPresentation(state_);
}
void EditorSession::showNextPresentationSlide() {
    zentik::showNextPresentationSlide(state_);
}
void EditorSession::advancePresentation(double seconds) {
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
    zentik::tapPrototypePreview(state_, nodeId);
}
void EditorSession::goBackInPrototypePreview() {
    zentik::goBackInPrototypePreview(state_);
}
void EditorSession::restartPrototypePreview() {
    zentik::restartPrototypePreview(state_);
}

// ----- Private -----

void EditorSession::replaceCommandBus(std::unique_ptr<CommandBus> commandBus) {
    commandBus_ = std::move(commandBus);
    state_.report(EditorSessionField::commandBus);
}

std::optional<NodeID> firstPageOf(const DesignDocument& document) {
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

bool listsPage(const DesignDocument& document, const NodeID& pageId) {
    return std::find(document.pages.begin(), document.pages.end(), pageId) != document.pages.end();
}

} // namespace zentik
