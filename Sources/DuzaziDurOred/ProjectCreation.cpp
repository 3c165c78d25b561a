#include "DuzaziDurOred/InitialDocument.hpp"
#include "DuzaziDurOred/NewProjectFolder.hpp"
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

namespace {

// The application version recorded in every project it creates.
constexpr const char* applicationVersion = "0.1";

} // namespace

CreatedZentikWorkspace ZentikWorkspaceService::createProject(std::string_view name,
                                                             const std::filesystem::path& parentURL) const {
    const NewProjectFolder folder = createNewProjectFolder(name, parentURL);
    const std::string documentFileName =
        slug(folder.name) + "." + std::string(workspace_layout::projectFileExtension);
    const std::filesystem::path documentURL = folder.url / documentFileName;

    ZentikProject project;
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = folder.name;
    project.metadata.kind = ZentikProjectKind::document;
    project.metadata.appVersion = applicationVersion;
    // Two readings of the clock: they differ only when a second boundary falls between them.
    project.metadata.createdAt = iso8601Text(clock().now());
    project.metadata.updatedAt = iso8601Text(clock().now());
    project.document = initialDocument(folder.name);

    ZentikProjectCodec{}.write(project, documentURL);
    writeAgentGuidanceFiles(folder.name, documentFileName, folder.url);
    return CreatedZentikWorkspace{ZentikWorkspace(folder.url, documentURL), std::move(project),
                                  standardizedPath(documentURL)};
}

} // namespace zentik
