#include "ZentikCLI/Quarantine.hpp"

#include "DuzaziDurOred/DocumentQuarantine.hpp"

namespace zentik::cli {

std::filesystem::path quarantine(const std::filesystem::path& fileURL, const GitWorkspace& git,
                                 const Clock& clock) {
    // The editor's recovery keeps its copies in the same place, the same way.
    return document_recovery::quarantineBrokenDocument(fileURL, git.rootURL, git.relativePath(fileURL),
                                                       folderTimestampText(clock.now()));
}

} // namespace zentik::cli
