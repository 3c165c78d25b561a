/*
 * Fills the welcome gallery from the example library and switches it on and off. Each function
 * changes a copy of the gallery state and applies it whole, so items and error text change
 * together.
 */
#include "DuzaziDurOred/Session/Areas/WelcomeGallery.hpp"

#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "Platform/Error.hpp"

namespace zentik {

std::filesystem::path defaultExamplesRootURL() {
    // The checkout the program was built from, as the installer already knows it.
    return ZentikCLIInstallerSettings::builtIn().sourceTreeRoot / "Examples";
}

void reloadExampleGallery(GalleryWriter state) {
    EditorGallery gallery = state->gallery;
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
            // Drops items already appended when the failure came part-way, so an error is not
            // shown beside a partial list.
            gallery.exampleGalleryItems.clear();
            gallery.exampleGalleryError = failure.what();
        }
    }
    state.applyGallery(std::move(gallery));
}

void showWelcomeGallery(GalleryWriter state) {
    // The list is also empty after a failed reload, so showing the gallery again retries it.
    if (state->gallery.exampleGalleryItems.empty()) {
        reloadExampleGallery(state);
    }
    // Copied only after the reload; an earlier copy would put the old empty list back.
    EditorGallery gallery = state->gallery;
    gallery.isWelcomeGalleryPresented = true;
    state.applyGallery(std::move(gallery));
}

void hideWelcomeGallery(GalleryWriter state) {
    EditorGallery gallery = state->gallery;
    gallery.isWelcomeGalleryPresented = false;
    state.applyGallery(std::move(gallery));
}

} // namespace zentik
