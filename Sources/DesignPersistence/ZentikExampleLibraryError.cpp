#include "DesignPersistence/ZentikExampleLibraryError.hpp"

#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

ZentikExampleLibraryError::ZentikExampleLibraryError(ZentikExampleLibraryErrorKind kind, Payload payload,
                                                     std::string message)
    : Error(std::move(message)), kind_(kind), payload_(std::move(payload)) {}

ZentikExampleLibraryError ZentikExampleLibraryError::manifestNotFound(std::filesystem::path location) {
    std::string message = "Zentik examples manifest was not found at '" + absolutePathText(location) + "'.";
    return {ZentikExampleLibraryErrorKind::manifestNotFound, std::move(location), std::move(message)};
}

ZentikExampleLibraryError ZentikExampleLibraryError::invalidManifest(std::string reason) {
    std::string message = "Zentik examples manifest is invalid: " + reason;
    return {ZentikExampleLibraryErrorKind::invalidManifest,
            Payload(std::in_place_type<std::string>, std::move(reason)), std::move(message)};
}

ZentikExampleLibraryError ZentikExampleLibraryError::exampleNotFound(std::string id) {
    std::string message = "Zentik example '" + id + "' is not listed in the manifest.";
    return {ZentikExampleLibraryErrorKind::exampleNotFound,
            Payload(std::in_place_type<std::string>, std::move(id)), std::move(message)};
}

ZentikExampleLibraryError ZentikExampleLibraryError::exampleFileNotFound(std::string file) {
    std::string message = "Zentik example file '" + file + "' was not found.";
    return {ZentikExampleLibraryErrorKind::exampleFileNotFound,
            Payload(std::in_place_type<std::string>, std::move(file)), std::move(message)};
}

} // namespace zentik
