/*
 * Creates a brand project: a new folder with four project files, a brief, a logo exploration, an
 * app icon and guidelines, plus the agent guidance. The documents are first built in memory as
 * BrandDocument entries, then each is wrapped in a ZentikProject and written by the codec. The
 * folder has to exist before the files are written, and the guidance is written last. The brief
 * serves as the main document: the guidance and the returned workspace both refer to it.
 */
#include "DuzaziDurOred/AppIconDocument.hpp"
#include "DuzaziDurOred/BrandBriefDocument.hpp"
#include "DuzaziDurOred/GuidelinesDocument.hpp"
#include "DuzaziDurOred/LogoExplorationDocument.hpp"
#include "DuzaziDurOred/NewProjectFolder.hpp"
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"

#include <utility>
#include <vector>

namespace zentik {

namespace {

// One file still to be written: its name in the project folder, the document, and the title and
// description that go into the project's metadata.
struct BrandDocument {
    std::string fileName;
    std::string title;
    DesignDocument document;
    std::string description;
};

// The brief must stay first, because createBrandProject takes the front entry as the main
// document. File names are built from the slug and titles from the name as given. Only the brief's
// document uses the user's answers.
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

// Takes the entry by value so that its document can be moved instead of copied. Created and
// updated times are the same, as the project is new. The file name is not carried over; the caller
// uses it for the path.
ZentikProject brandProject(BrandDocument entry, const std::string& timestamp) {
    ZentikProject project;
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = std::move(entry.title);
    project.metadata.kind = ZentikProjectKind::template_;
    project.metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.createdAt = timestamp;
    project.metadata.updatedAt = timestamp;
    project.metadata.description = std::move(entry.description);
    project.metadata.tags = {"brand", "identity", "logo", "icon"};
    project.document = std::move(entry.document);
    return project;
}

} // namespace

CreatedZentikBrandWorkspace
ZentikWorkspaceService::createBrandProject(std::string_view name, const std::filesystem::path& parentURL,
                                           const ZentikBrandBriefInput& brief) const {
    const NewProjectFolder folder = createNewProjectFolder(name, parentURL);
    // The slug and the titles come from the name createNewProjectFolder returns, not from the
    // argument, so they agree with the folder.
    const std::string brandSlug = slug(folder.name);
    std::vector<BrandDocument> documents = brandDocuments(folder.name, brandSlug, brief);
    // Copied out now because the loop below moves the entries away, and the name is needed again
    // afterwards.
    const std::string briefFileName = documents.front().fileName;
    // One reading for all four files, so they carry the same time.
    const std::string timestamp = iso8601Text(clock().now());

    std::vector<std::filesystem::path> documentURLs;
    for (BrandDocument& entry : documents) {
        // The path is built before the entry is moved into brandProject, which would leave its
        // file name unspecified.
        const std::filesystem::path documentURL = folder.url / entry.fileName;
        ZentikProjectCodec{}.write(brandProject(std::move(entry), timestamp), documentURL);
        // The returned paths keep the order of brandDocuments, with the brief first.
        documentURLs.push_back(standardizedPath(documentURL));
    }
    writeAgentGuidanceFiles(folder.name, briefFileName, folder.url);

    const std::filesystem::path briefURL = folder.url / briefFileName;
    return CreatedZentikBrandWorkspace{ZentikWorkspace(folder.url, briefURL), standardizedPath(briefURL),
                                       std::move(documentURLs)};
}

} // namespace zentik
