/*
 * Checks that a gallery item takes over the fields it shows from a manifest item, and that the
 * gallery's error has a fixed text. The manifest helper builds a fresh item for each call, so a
 * test can change one field, convert the item again and compare the result with the first
 * conversion.
 */
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

ZentikExampleManifestItem manifestItem() {
    // Filled by position: the fifth text is the file, the empty optional is the preview image name
    // and the closing 3 is the sort order.
    return ZentikExampleManifestItem{"launch-poster",
                                     "Launch Poster",
                                     "Posters",
                                     "A poster for a launch.",
                                     "launch-poster.zentik",
                                     std::nullopt,
                                     {"poster", "launch", "Bold"},
                                     3};
}

TEST(ExampleGalleryItemTest, CopiesTheShownFieldsOfAManifestItem) {
    const ExampleGalleryItem item(manifestItem());
    EXPECT_EQ(item.id, CanonicalText("launch-poster"));
    EXPECT_EQ(item.title, "Launch Poster");
    EXPECT_EQ(item.category, "Posters");
    EXPECT_EQ(item.description, "A poster for a launch.");
    // The tags keep their order and case, so "Bold" stays capitalised and last.
    EXPECT_EQ(item.tags, (std::vector<std::string>{"poster", "launch", "Bold"}));
    EXPECT_EQ(item.previewImageName, std::nullopt);

    ZentikExampleManifestItem withPreview = manifestItem();
    withPreview.previewImageName = "launch-poster.png";
    // The default item has no preview, so this second conversion is needed to show that a name
    // which is present gets through.
    EXPECT_EQ(ExampleGalleryItem(withPreview).previewImageName, "launch-poster.png");

    // The file and sort order are the library's business, not the gallery's.
    ZentikExampleManifestItem elsewhere = manifestItem();
    elsewhere.file = "other.zentik";
    elsewhere.sortOrder = 9;
    // Equality holds although file and sort order differ, which shows that neither value reaches
    // the item or its comparison.
    EXPECT_EQ(ExampleGalleryItem(elsewhere), item);
}

TEST(ExampleGalleryItemTest, ErrorHasItsFixedText) {
    const ExampleGalleryError error = ExampleGalleryError::exampleLibraryNotConfigured();
    EXPECT_STREQ(error.what(), "No example library is configured.");
    EXPECT_EQ(error, ExampleGalleryError::exampleLibraryNotConfigured());
    // Reading the text through the base reference shows that callers who know just the general
    // error type get the same message.
    const Error& asError = error;
    EXPECT_EQ(asError.message(), "No example library is configured.");
}

} // namespace
} // namespace zentik
