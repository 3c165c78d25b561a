#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Templates/ZentikBrandBriefInput.hpp"

#include <string>
#include <vector>

namespace zentik {

// One project file of a new brand workspace: its file name and the project to write there.
struct BrandProjectFile {
    std::string fileName;
    ZentikProject project;
};

// The four projects of a brand workspace, in the order they are written: `<slug>-brand-brief`,
// `-logo-exploration`, `-app-icon` and `-guidelines` with the extension "zentik", each of kind template with
// the brand tags, titled after the brand and created and updated at `timestamp`. The brief fills the brand
// brief alone.
std::vector<BrandProjectFile> brandProjectFiles(const std::string& brandName, const std::string& slug,
                                                const ZentikBrandBriefInput& brief,
                                                const std::string& timestamp);

} // namespace zentik
