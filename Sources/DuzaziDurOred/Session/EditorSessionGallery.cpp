/*
 * Loads the example list and shows or hides the welcome gallery. Each method edits a copy of the
 * gallery state and applies it once, so no half-changed gallery is ever put in place.
 */
#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"
#include "Platform/Error.hpp"

namespace zentik {

std::filesystem::path EditorSession::defaultExamplesRootURL() {
    // The checkout the program was built from, as the installer already knows it.
    return ZentikCLIInstallerSettings::builtIn().sourceTreeRoot / "Examples";
}

void EditorSession::reloadExampleGallery() {
    EditorGallery gallery = state_->gallery;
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
            // A failure part way through may already have added items; they are dropped so that an
            // error never stands beside a partial list.
            gallery.exampleGalleryItems.clear();
            gallery.exampleGalleryError = failure.what();
        }
    }
    state_.applyGallery(std::move(gallery));
}

void EditorSession::showWelcomeGallery() {
    // An empty list also results from a failed load, so showing the gallery again retries it.
    if (state_->gallery.exampleGalleryItems.empty()) {
        reloadExampleGallery();
    }
    // Copied after the reload; a copy taken earlier would write the old items back over the new
    // ones.
    EditorGallery gallery = state_->gallery;
    gallery.isWelcomeGalleryPresented = true;
    state_.applyGallery(std::move(gallery));
}

void EditorSession::hideWelcomeGallery() {
    EditorGallery gallery = state_->gallery;
    gallery.isWelcomeGalleryPresented = false;
    state_.applyGallery(std::move(gallery));
}

} // namespace zentik
