#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"

#include <algorithm>

namespace zentik {

namespace {

EditorPanelLayout initialPanelLayout() {
    return EditorPanelLayout(EditorPanelLayout::leftIdeal, EditorPanelLayout::rightIdeal,
                             EditorPanelLayout::migrationTotalWidth, EditorProjectPanelTab::layers,
                             EditorWorkPanelTab::design, EditorWorkspaceArea::editorStage);
}

ZentikProjectMetadata initialProjectMetadata(const std::string& title) {
    ZentikProjectMetadata metadata;
    metadata.title = title;
    metadata.kind = ZentikProjectKind::document;
    metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    return metadata;
}

AnimationTimelineState initialTimeline(const std::optional<NodeID>& activePageId) {
    AnimationTimelineState timeline;
    timeline.activePageId = activePageId;
    return timeline;
}

} // namespace

EditorSession::EditorSession(EditorBootstrapState bootstrap,
                             std::optional<std::filesystem::path> examplesRootURL,
                             ZentikWorkspaceService workspaceService, ZentikRecentStore recentStore,
                             ZentikCLIInstaller cliInstaller, UUIDTextSource uuidTextSource)
    : title_(bootstrap.title), document_(bootstrap.document),
      resolvedLayout_(std::move(bootstrap.resolvedLayout)),
      renderCommands_(std::move(bootstrap.renderCommands)), viewportSize_(bootstrap.viewportSize),
      activePageId_(firstPageOf(document_)),
      panelLayout_(initialPanelLayout()), connection_{.recentItems = recentStore.load(),
                                                      .cliStatus = cliInstaller.status()},
      creationOptionsByTool_(defaultCreationOptionsByTool()),
      animationTimeline_(initialTimeline(activePageId_)),
      commandBus_(std::make_unique<CommandBus>(std::move(bootstrap.document))),
      activeProjectMetadata_(initialProjectMetadata(bootstrap.title)), workspaceService_(workspaceService),
      recentStore_(std::move(recentStore)), cliInstaller_(std::move(cliInstaller)),
      uuidTextSource_(std::move(uuidTextSource)) {
    if (!examplesRootURL) {
        return;
    }
    static constexpr const char* manifestFileName = "manifest.json";
    exampleLibrary_ =
        ZentikExampleLibrary{std::move(*examplesRootURL), manifestFileName, ZentikProjectCodec()};
    reloadExampleGallery();
    isWelcomeGalleryPresented_ = !exampleGalleryItems_.empty();
}

EditorSession::~EditorSession() = default;

EditorSessionObservation EditorSession::observe(EditorSessionObserver callback) {
    return observers_.subscribe(std::move(callback));
}

void EditorSession::replaceCommandBus(std::unique_ptr<CommandBus> commandBus) {
    confirmNotNotifying();
    commandBus_ = std::move(commandBus);
    observers_.notify(EditorSessionField::commandBus);
}

std::optional<NodeID> EditorSession::firstPageOf(const DesignDocument& document) {
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

bool EditorSession::listsPage(const DesignDocument& document, const NodeID& pageId) {
    return std::find(document.pages.begin(), document.pages.end(), pageId) != document.pages.end();
}

} // namespace zentik
