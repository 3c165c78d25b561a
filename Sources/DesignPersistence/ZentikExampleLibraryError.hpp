#pragma once

#include "Platform/Error.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

namespace zentik {

enum class ZentikExampleLibraryErrorCase {
    manifestNotFound,    // payload: the manifest's location
    invalidManifest,     // payload: the reason
    exampleNotFound,     // payload: the requested id
    exampleFileNotFound, // payload: the item's file text
};

// The example library's error; what() is the fixed English text with the payload inserted.
class ZentikExampleLibraryError
    : public CaseError<ZentikExampleLibraryErrorCase, std::variant<std::filesystem::path, std::string>> {
  public:
    static ZentikExampleLibraryError manifestNotFound(std::filesystem::path location) {
        return {Case::manifestNotFound, std::move(location)};
    }
    static ZentikExampleLibraryError invalidManifest(std::string reason) {
        return {Case::invalidManifest, text(std::move(reason))};
    }
    static ZentikExampleLibraryError exampleNotFound(std::string id) {
        return {Case::exampleNotFound, text(std::move(id))};
    }
    static ZentikExampleLibraryError exampleFileNotFound(std::string file) {
        return {Case::exampleFileNotFound, text(std::move(file))};
    }

  private:
    ZentikExampleLibraryError(Case errorCase, Payload payload);

    // A path converts from text too, so text payloads name their alternative.
    static Payload text(std::string value) {
        return Payload(std::in_place_type<std::string>, std::move(value));
    }
};

} // namespace zentik
