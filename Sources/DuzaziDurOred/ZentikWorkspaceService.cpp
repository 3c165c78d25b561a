#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

namespace zentik {

ZentikWorkspaceService::ZentikWorkspaceService() : ZentikWorkspaceService(systemClock()) {}

ZentikWorkspaceService::ZentikWorkspaceService(const Clock& clock, const FolderLister& lister)
    : clock_(&clock), lister_(&lister) {}

} // namespace zentik
