#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

namespace zentik {

std::filesystem::path EditorSession::defaultExamplesRootURL() {
    // The checkout the program was built from, as the installer already knows it.
    return ZentikCLIInstallerSettings::builtIn().sourceTreeRoot / "Examples";
}

void EditorSession::reloadExampleGallery() {
    if (!exampleLibrary_) {
        assign(exampleGalleryItems_, {}, EditorSessionField::exampleGalleryItems);
        assign(exampleGalleryError_, ExampleGalleryError::exampleLibraryNotConfigured().what(),
               EditorSessionField::exampleGalleryError);
        return;
    }
    std::vector<ExampleGalleryItem> items;
    try {
        for (const ZentikExampleManifestItem& example : exampleLibrary_->examples()) {
            items.emplace_back(example);
        }
    } catch (const Error& failure) {
        assign(exampleGalleryItems_, {}, EditorSessionField::exampleGalleryItems);
        assign(exampleGalleryError_, failure.what(), EditorSessionField::exampleGalleryError);
        return;
    }
    assign(exampleGalleryItems_, std::move(items), EditorSessionField::exampleGalleryItems);
    assign(exampleGalleryError_, std::nullopt, EditorSessionField::exampleGalleryError);
}

void EditorSession::showWelcomeGallery() {
    if (exampleGalleryItems_.empty()) {
        reloadExampleGallery();
    }
    assign(isWelcomeGalleryPresented_, true, EditorSessionField::isWelcomeGalleryPresented);
}

void EditorSession::hideWelcomeGallery() {
    assign(isWelcomeGalleryPresented_, false, EditorSessionField::isWelcomeGalleryPresented);
}

} // namespace zentik
