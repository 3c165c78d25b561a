/*
 * Creates a project folder on disk, writes its first project file and guidance files into it, and
 * returns the workspace together with the project in memory. The folder is made first because the
 * file name, the title and the initial document are all derived from the name it ended up with.
 */
#include "DuzaziDurOred/InitialDocument.hpp"
#include "DuzaziDurOred/NewProjectFolder.hpp"
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

CreatedZentikWorkspace ZentikWorkspaceService::createProject(std::string_view name,
                                                             const std::filesystem::path& parentURL) const {
    const NewProjectFolder folder = createNewProjectFolder(name, parentURL);
    // Taken from folder.name rather than the name argument, so the file matches the folder that
    // was really created.
    const std::string documentFileName = workspace_layout::projectFileName(slug(folder.name));
    const std::filesystem::path documentURL = folder.url / documentFileName;

    ZentikProject project;
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = folder.name;
    project.metadata.kind = ZentikProjectKind::document;
    // New projects record the schema version as the application version that made them.
    project.metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    // Two readings of the clock: they differ only when a second boundary falls between them.
    project.metadata.createdAt = iso8601Text(clock().now());
    project.metadata.updatedAt = iso8601Text(clock().now());
    project.document = initialDocument(folder.name);

    ZentikProjectCodec{}.write(project, documentURL);
    writeAgentGuidanceFiles(folder.name, documentFileName, folder.url);
    // The project is moved into the result, so the codec has to be done with it by this point.
    return CreatedZentikWorkspace{ZentikWorkspace(folder.url, documentURL), std::move(project),
                                  standardizedPath(documentURL)};
}

} // namespace zentik
