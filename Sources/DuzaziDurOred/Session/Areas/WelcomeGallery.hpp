#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

#include <filesystem>

// The welcome gallery: the examples the library lists, and whether the gallery is shown.

namespace zentik {

using GalleryWriter = EditorStateWriter<EditorStatePart::gallery>;

// The example library of this checkout (`<checkout>/Examples`), where the desktop looks for examples.
std::filesystem::path defaultExamplesRootURL();
// Reads the library's examples again into exampleGalleryItems, in its order. Without a library: no items
// and "No example library is configured."; on a failure: no items and its text.
void reloadExampleGallery(GalleryWriter state);
void showWelcomeGallery(GalleryWriter state); // reloading it first only when it has no items
void hideWelcomeGallery(GalleryWriter state);

} // namespace zentik
