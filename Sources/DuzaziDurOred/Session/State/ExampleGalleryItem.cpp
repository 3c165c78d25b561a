/*
 * Copies a manifest entry's display fields into a gallery item and supplies the text of the
 * gallery's one error case.
 */
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"

namespace zentik {

ExampleGalleryItem::ExampleGalleryItem(const ZentikExampleManifestItem& item)
    : id(item.id), title(item.title), category(item.category), description(item.description), tags(item.tags),
      previewImageName(item.previewImageName) {}

namespace {

std::string exampleGalleryErrorText(ExampleGalleryErrorCase errorCase, const std::monostate&) {
    // Without a default label, compilers can warn when a new case has no text here.
    switch (errorCase) {
    case ExampleGalleryErrorCase::exampleLibraryNotConfigured:
        return "No example library is configured.";
    }
    // Reached only by a value that is no declared case.
    return {};
}

} // namespace

ExampleGalleryError::ExampleGalleryError(Case errorCase)
    : CaseError(errorCase, std::monostate{}, exampleGalleryErrorText) {}

} // namespace zentik
