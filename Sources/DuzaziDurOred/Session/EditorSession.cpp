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
