#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

namespace zentik {

std::filesystem::path EditorSession::defaultExamplesRootURL() {
    // The checkout the program was built from, as the installer already knows it.
    return ZentikCLIInstallerSettings::builtIn().sourceTreeRoot / "Examples";
}

void EditorSession::reloadExampleGallery() {
    EditorGallery gallery = state_.gallery;
    gallery.exampleGalleryItems.clear();
    gallery.exampleGalleryError = std::nullopt;
    if (!gallery.exampleLibrary) {
        gallery.exampleGalleryError = ExampleGalleryError::exampleLibraryNotConfigured().what();
    } else {
        try {
            for (const ZentikExampleManifestItem& example : gallery.exampleLibrary->examples()) {
                gallery.exampleGalleryItems.emplace_back(example);
            }
        } catch (const Error& failure) {
            gallery.exampleGalleryItems.clear();
            gallery.exampleGalleryError = failure.what();
        }
    }
    applyGallery(std::move(gallery));
}

void EditorSession::showWelcomeGallery() {
    if (state_.gallery.exampleGalleryItems.empty()) {
        reloadExampleGallery();
    }
    EditorGallery gallery = state_.gallery;
    gallery.isWelcomeGalleryPresented = true;
    applyGallery(std::move(gallery));
}

void EditorSession::hideWelcomeGallery() {
    EditorGallery gallery = state_.gallery;
    gallery.isWelcomeGalleryPresented = false;
    applyGallery(std::move(gallery));
}

void EditorSession::applyGallery(EditorGallery next) {
    assign(state_.gallery.exampleGalleryItems, std::move(next.exampleGalleryItems),
           EditorSessionField::exampleGalleryItems);
    assign(state_.gallery.exampleGalleryError, std::move(next.exampleGalleryError),
           EditorSessionField::exampleGalleryError);
    assign(state_.gallery.isWelcomeGalleryPresented, next.isWelcomeGalleryPresented,
           EditorSessionField::isWelcomeGalleryPresented);
    assign(state_.gallery.exampleLibrary, std::move(next.exampleLibrary), EditorSessionField::exampleLibrary);
}

} // namespace zentik
