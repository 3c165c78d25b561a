#include "ZentikCLI/OutputFiles.hpp"

#include "DuzaziDurOred/Workspace/OutputFileError.hpp"

namespace zentik::cli {

void requireFileName(std::string_view typedPath, const std::filesystem::path& output) {
    const std::filesystem::path name = std::filesystem::path(typedPath).filename();
    if (name.empty() || name == "." || name == "..") {
        throw OutputFileError::isFolder(output);
    }
}

} // namespace zentik::cli
