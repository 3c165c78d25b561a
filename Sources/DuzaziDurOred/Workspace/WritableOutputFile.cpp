/*
 * Decides whether a path chosen for output may be written, and throws the matching refusal if not.
 * It only inspects the path; the writing is left to the caller.
 */
#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"

#include "DuzaziDurOred/Workspace/OutputFileError.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include <system_error>

namespace zentik {

namespace {

namespace fs = std::filesystem;

bool isSameFile(const fs::path& first, const fs::path& second) {
    std::error_code failure;
    // Differently spelled paths can name one file, for example through a hard link or a linked
    // parent folder, so file identity is compared too. If that comparison fails, the files count
    // as different.
    return first == second || fs::equivalent(first, second, failure);
}

// A picture under a project file's name, new or not, would be taken for a project that cannot be decoded
// by the editor and every workspace check.
const fs::path& refuseProjectNameForImage(const fs::path& output, OutputUse use) {
    if (use == OutputUse::image && isProjectFileName(output)) {
        throw OutputFileError::isProjectFile(output);
    }
    return output;
}

} // namespace

void refuseOutputLink(const fs::path& output) {
    std::error_code failure;
    // The status is that of the link itself, so a link whose target is missing is caught as well.
    if (fs::is_symlink(fs::symlink_status(output, failure))) {
        throw OutputFileError::isLink(output, fs::read_symlink(output, failure));
    }
}

fs::path writableOutputFile(const fs::path& output, const fs::path& document, OutputUse use) {
    refuseOutputLink(output);
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(output, failure);
    // With nothing there to overwrite, only the name rule for images remains to be checked.
    if (!fs::exists(status)) {
        return refuseProjectNameForImage(output, use);
    }
    if (fs::is_directory(status)) {
        throw OutputFileError::isFolder(output);
    }
    if (!fs::is_regular_file(status)) {
        throw OutputFileError::notRegularFile(output);
    }
    if (isSameFile(output, document)) {
        throw OutputFileError::isDocument(output);
    }
    return refuseProjectNameForImage(output, use);
}

} // namespace zentik
