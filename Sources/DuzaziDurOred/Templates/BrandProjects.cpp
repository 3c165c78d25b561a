/*
 * Builds the project files of a new brand workspace in memory; nothing is written to disk here.
 * The documents are generated first, together with their file names, titles and descriptions, then
 * each is wrapped in a project with shared metadata and paired with its file name. The order set
 * in brandDocuments carries through to the result.
 */
#include "DuzaziDurOred/Templates/BrandProjects.hpp"

#include "DuzaziDurOred/Templates/AppIconDocument.hpp"
#include "DuzaziDurOred/Templates/BrandBriefDocument.hpp"
#include "DuzaziDurOred/Templates/GuidelinesDocument.hpp"
#include "DuzaziDurOred/Templates/LogoExplorationDocument.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"

#include <utility>
#include <vector>

namespace zentik {

namespace {

// A step between generating and wrapping: the file name ends up beside the project, while the
// other three members move into it.
struct BrandDocument {
    std::string fileName;
    std::string title;
    DesignDocument document;
    std::string description;
};

// File names come from the slug and titles from the brand name, so brands that share a slug get
// the same file names. The slug "my-brand" gives "my-brand-brand-brief" as the first stem.
std::vector<BrandDocument> brandDocuments(const std::string& name, const std::string& slug,
                                          const ZentikBrandBriefInput& brief) {
    std::vector<BrandDocument> documents;
    documents.push_back({workspace_layout::projectFileName(slug + "-brand-brief"), name + " Brand Brief",
                         brandBriefDocument(name, slug, brief),
                         "Brand discovery, assumptions, audience, personality and open questions."});
    documents.push_back({workspace_layout::projectFileName(slug + "-logo-exploration"),
                         name + " Logo Exploration", logoExplorationDocument(name, slug),
                         "Three conceptually distinct logo and icon routes."});
    documents.push_back({workspace_layout::projectFileName(slug + "-app-icon"), name + " App Icon",
                         appIconDocument(name, slug),
                         "Editable app icon candidate, variants and small-size tests."});
    documents.push_back({workspace_layout::projectFileName(slug + "-guidelines"), name + " Guidelines",
                         guidelinesDocument(name, slug),
                         "Mini brand book for logo usage, color, clear space and applications."});
    return documents;
}

ZentikProject brandProject(BrandDocument entry, const std::string& timestamp) {
    ZentikProject project;
    // This is the version of the project around the document; the generated document carries its
    // own schema version separately.
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = std::move(entry.title);
    project.metadata.kind = ZentikProjectKind::template_;
    project.metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    // The time is passed in instead of read here, so all the files of one workspace carry the same
    // one.
    project.metadata.createdAt = timestamp;
    project.metadata.updatedAt = timestamp;
    project.metadata.description = std::move(entry.description);
    project.metadata.tags = {"brand", "identity", "logo", "icon"};
    project.document = std::move(entry.document);
    return project;
}

} // namespace

std::vector<BrandProjectFile> brandProjectFiles(const std::string& brandName, const std::string& slug,
                                                const ZentikBrandBriefInput& brief,
                                                const std::string& timestamp) {
    std::vector<BrandProjectFile> files;
    // The loop keeps the returned list alive until it ends, and the non-const reference lets each
    // entry be moved from.
    for (BrandDocument& entry : brandDocuments(brandName, slug, brief)) {
        // Taken out before the whole entry is moved on the next line, as that move takes the name
        // along with the rest.
        std::string fileName = std::move(entry.fileName);
        files.push_back({std::move(fileName), brandProject(std::move(entry), timestamp)});
    }
    return files;
}

} // namespace zentik
