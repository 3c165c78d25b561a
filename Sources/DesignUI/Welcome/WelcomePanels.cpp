/*
 * Holds the fixed settings of the three file dialogs and splits the create dialog's answer into a
 * project name and a parent folder.
 */
#include "DesignUI/Welcome/WelcomePanels.hpp"

namespace zentik::welcome_panels {

FileChooserRequest createProjectRequest() {
    return FileChooserRequest{
        .title = QStringLiteral("Create New Zentik Project"),
        .prompt = QStringLiteral("Create"),
        .presetName = QStringLiteral("Untitled Zentik Project"),
        .nameFilter = {},
        .defaultSuffix = {},
        .confirmOverwrite = false,
    };
}

FileChooserRequest openWorkspaceRequest() {
    return FileChooserRequest{.title = QStringLiteral("Open Zentik Project"),
                              .prompt = QStringLiteral("Open")};
}

FileChooserRequest openFileRequest() {
    return FileChooserRequest{
        .title = QStringLiteral("Open Zentik File"),
        .prompt = QStringLiteral("Open"),
        .nameFilter = QStringLiteral("Zentik project (*.zentik)"),
    };
}

// Both "/work/Foo" and "/work/Foo/" give the name "Foo" and the parent "/work". The second has no
// filename, so its parent path "/work/Foo" is split instead; without that step the name would be
// empty.
NewProjectLocation newProjectLocation(const std::filesystem::path& chosenPath) {
    // A trailing separator names the folder before it.
    const std::filesystem::path path = chosenPath.has_filename() ? chosenPath : chosenPath.parent_path();
    return NewProjectLocation{path.filename().string(), path.parent_path()};
}

} // namespace zentik::welcome_panels
