#pragma once

#include "DesignUI/Services/FileChooser.hpp"

#include <filesystem>
#include <string>

namespace zentik::welcome_panels {

// The dialogs of the welcome window and the welcome gallery: the new project's folder (the name typed is the
// folder's name, so no suffix is added and an existing name is not asked about: the workspace service
// refuses it with its own message), a project folder, and a project file.
FileChooserRequest createProjectRequest();
FileChooserRequest openWorkspaceRequest();
FileChooserRequest openFileRequest();

// Where the create dialog's answer puts a new project: its last component names it, the rest holds it.
struct NewProjectLocation {
    std::string name;
    std::filesystem::path parent;

    bool operator==(const NewProjectLocation&) const = default;
};

NewProjectLocation newProjectLocation(const std::filesystem::path& chosenPath);

} // namespace zentik::welcome_panels
