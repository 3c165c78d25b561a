/*
 * Builds a chain of three nodes, a page, a frame in it and a text in the frame, and wraps the
 * result in a project record. Each helper makes one detached node; initialDocument links them by
 * parent id, so a parent has to be added before its child.
 */
#include "DuzaziDurOred/Templates/InitialDocument.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

namespace zentik {

namespace {

DesignNode starterPage() {
    LayoutProperties layout;
    layout.width = Dimension::fixed(1440);
    layout.height = Dimension::fixed(1024);
    return generatedNode("page-1", NodeType::page, "Page 1", layout, StyleProperties::withColors("#F8FAFC"));
}

// Centred across the page, since 340 + 760 + 340 = 1440; it sits a little above the middle, with
// 220 above it and 324 below.
DesignNode startCanvas() {
    return generatedNode("start-canvas", NodeType::frame, "Start Canvas", fixedLayout({340, 220, 760, 480}),
                         StyleProperties::withColors("#FFFFFF", std::nullopt, 1, 24));
}

DesignNode projectTitle(const std::string& title) {
    LayoutProperties layout; // hugs its text
    layout.x = 48;
    layout.y = 48;
    layout.positioning = PositioningMode::absolute;
    return generatedNode("project-title", NodeType::text, "Project Title", layout,
                         StyleProperties::withColors("#0F172A", std::nullopt, 1, 0, 44, 800), title);
}

} // namespace

DesignDocument initialDocument(const std::string& title) {
    DesignDocument document = DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    try {
        document.addPage(starterPage());
        // The parent ids repeat the literals in starterPage and startCanvas, so a changed id must
        // be changed in both places.
        document.addNode(startCanvas(), "page-1");
        document.addNode(projectTitle(title), "start-canvas");
    } catch (const DesignDocumentError&) {
        // A fresh document is returned because `document` may already hold the page or the frame
        // when a later node is refused.
        return DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    }
    return document;
}

ZentikProject initialProject(const std::string& title, const Clock& clock) {
    ZentikProject project;
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = title;
    project.metadata.kind = ZentikProjectKind::document;
    // New projects record the schema version as the application version that made them.
    project.metadata.appVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    // Two readings of the clock: they differ only when a second boundary falls between them.
    project.metadata.createdAt = iso8601Text(clock.now());
    project.metadata.updatedAt = iso8601Text(clock.now());
    // The same title names the project in its metadata and shows as the text on the canvas.
    project.document = initialDocument(title);
    return project;
}

} // namespace zentik
