#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

namespace zentik {

std::filesystem::path EditorSession::defaultExamplesRootURL() {
    // The checkout the program was built from, as the installer already knows it.
    return ZentikCLIInstallerSettings::builtIn().sourceTreeRoot / "Examples";
}

void EditorSession::reloadExampleGallery() {
    if (!state_.gallery.exampleLibrary) {
        assign(state_.gallery.exampleGalleryItems, {}, EditorSessionField::exampleGalleryItems);
        assign(state_.gallery.exampleGalleryError, ExampleGalleryError::exampleLibraryNotConfigured().what(),
               EditorSessionField::exampleGalleryError);
        return;
    }
    std::vector<ExampleGalleryItem> items;
    try {
        for (const ZentikExampleManifestItem& example : state_.gallery.exampleLibrary->examples()) {
            items.emplace_back(example);
        }
    } catch (const Error& failure) {
        assign(state_.gallery.exampleGalleryItems, {}, EditorSessionField::exampleGalleryItems);
        assign(state_.gallery.exampleGalleryError, failure.what(), EditorSessionField::exampleGalleryError);
        return;
    }
    assign(state_.gallery.exampleGalleryItems, std::move(items), EditorSessionField::exampleGalleryItems);
    assign(state_.gallery.exampleGalleryError, std::nullopt, EditorSessionField::exampleGalleryError);
}

void EditorSession::showWelcomeGallery() {
    if (state_.gallery.exampleGalleryItems.empty()) {
        reloadExampleGallery();
    }
    assign(state_.gallery.isWelcomeGalleryPresented, true, EditorSessionField::isWelcomeGalleryPresented);
}

void EditorSession::hideWelcomeGallery() {
    assign(state_.gallery.isWelcomeGalleryPresented, false, EditorSessionField::isWelcomeGalleryPresented);
}

} // namespace zentik
