/*
 * Constructs the two workspace records, standardizing their locations so that the defaulted
 * equality compares places and not spellings. The fields stay public, so code that assigns a
 * location later has to standardize it itself.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

ZentikWorkspace::ZentikWorkspace(const std::filesystem::path& rootURL,
                                 const std::optional<std::filesystem::path>& activeDocumentURL)
    : rootURL(standardizedPath(rootURL)),
      activeDocumentURL(activeDocumentURL ? std::optional(standardizedPath(*activeDocumentURL))
                                          : std::nullopt) {}

ZentikExternalDocumentState::ZentikExternalDocumentState(const std::filesystem::path& documentURL,
                                                         std::optional<TimePoint> lastKnownModificationDate,
                                                         std::optional<TimePoint> detectedModificationDate,
                                                         bool hasExternalChanges,
                                                         std::optional<FileIdentity> lastKnownIdentity)
    : documentURL(standardizedPath(documentURL)), lastKnownModificationDate(lastKnownModificationDate),
      detectedModificationDate(detectedModificationDate), hasExternalChanges(hasExternalChanges),
      lastKnownIdentity(lastKnownIdentity) {}

} // namespace zentik
