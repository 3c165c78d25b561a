/*
 * Builds the message for each example library error. The constructor hands the description
 * function to the base class along with the case and its payload.
 */
#include "DesignPersistence/ZentikExampleLibraryError.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

namespace {

using Case = ZentikExampleLibraryErrorCase;

// Each branch must ask for the alternative its factory stores, a path for manifestNotFound and a
// string otherwise; std::get throws on a mismatch.
std::string description(Case errorCase, const ZentikExampleLibraryError::Payload& payload) {
    switch (errorCase) {
    case Case::manifestNotFound:
        return "Zentik examples manifest was not found at '" +
               absolutePathText(std::get<std::filesystem::path>(payload)) + "'.";
    case Case::invalidManifest:
        return "Zentik examples manifest is invalid: " + std::get<std::string>(payload);
    case Case::exampleNotFound:
        return "Zentik example '" + std::get<std::string>(payload) + "' is not listed in the manifest.";
    case Case::exampleFileNotFound:
        return "Zentik example file '" + std::get<std::string>(payload) + "' was not found.";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace

ZentikExampleLibraryError::ZentikExampleLibraryError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
