#pragma once

#include "DesignPersistence/ZentikExampleManifest.hpp"
#include "Platform/Error.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {

// One entry of the welcome gallery. The gallery keeps the library's order, so the manifest's file and sort
// order are not carried.
struct ExampleGalleryItem {
    CanonicalText id; // the id the example is opened with
    std::string title;
    std::string category;
    std::string description;
    std::vector<std::string> tags;
    std::optional<std::string> previewImageName;

    explicit ExampleGalleryItem(const ZentikExampleManifestItem& item);

    friend bool operator==(const ExampleGalleryItem&, const ExampleGalleryItem&) = default;
};

enum class ExampleGalleryErrorCase { exampleLibraryNotConfigured };

// Raised when an example is to be opened without an example library; the gallery shows the same text.
class ExampleGalleryError : public CaseError<ExampleGalleryErrorCase, std::monostate> {
  public:
    static ExampleGalleryError exampleLibraryNotConfigured() {
        return ExampleGalleryError(Case::exampleLibraryNotConfigured);
    }

  private:
    explicit ExampleGalleryError(Case errorCase);
};

} // namespace zentik
